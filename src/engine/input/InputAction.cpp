// The one table of the game's input actions and what feeds them.
#include "engine/input/InputAction.h"

namespace fd {

namespace {

using K = Key;
using P = PadControl;
using T = TouchControl;

// The car's throttle and steering answer the same keys and sticks as walking: the walking keys drive.
constexpr std::array<AxisDecl, cAxisCount> cAxes = {{
    {InputAxis::Horizontal,
     "Horizontal",
     {K::D, K::RightArrow},
     {K::A, K::LeftArrow},
     {P::LeftStickX, P::None},
     T::JoystickX,
     false,
     1.0f},
    {InputAxis::Vertical,
     "Vertical",
     {K::W, K::UpArrow},
     {K::S, K::DownArrow},
     {P::LeftStickY, P::Triggers},
     T::JoystickY,
     false,
     1.0f},
    {InputAxis::MouseX, "Mouse X", {}, {}, {P::RightStickX, P::None}, T::TrackPadX, false, 1000.0f},
    {InputAxis::MouseY, "Mouse Y", {}, {}, {P::RightStickY, P::None}, T::TrackPadY, false, 1000.0f},
    {InputAxis::CarThrottle,
     "CarThrottle",
     {K::W, K::UpArrow},
     {K::S, K::DownArrow},
     {P::LeftStickY, P::Triggers},
     T::None,
     true,
     1000.0f},
    {InputAxis::CarSteer,
     "CarSteer",
     {K::D, K::RightArrow},
     {K::A, K::LeftArrow},
     {P::LeftStickX, P::None},
     T::None,
     true,
     1000.0f},
}};

// Space jumps on foot and brakes in the car; the pedals and arrows are on-screen only.
constexpr std::array<ButtonDecl, cButtonCount> cButtons = {{
    {InputButton::Jump, "Jump", {K::Space}, P::A, T::Button, false},
    {InputButton::Sprint, "Sprint", {K::LeftShift, K::RightShift}, P::LeftShoulder, T::Button, false},
    {InputButton::Fire1, "Fire1", {}, P::RightShoulder, T::Button, false},
    {InputButton::Eating, "Eating", {}, P::None, T::Button, false},
    {InputButton::Back, "Back", {K::Escape}, P::B, T::None, false},
    {InputButton::Brake, "Brake", {K::Space}, P::X, T::Button, true},
    {InputButton::CarBrake, "CarBrake", {K::Space}, P::X, T::Button, true},
    {InputButton::Accelerate, "Accelerate", {}, P::None, T::Button, true},
    {InputButton::Reverse, "Reverse", {}, P::None, T::Button, true},
    {InputButton::SteerLeft, "SteerLeft", {}, P::None, T::Button, true},
    {InputButton::SteerRight, "SteerRight", {}, P::None, T::Button, true},
}};

// Checks that row i of each table carries the id whose value is i, which lets Decl index by id
// without a search. If the Jump and Sprint rows were swapped, row 0 would hold id 1 and this would
// return false. Being constexpr, it can run inside the static_assert below, so a misplaced row
// stops the build.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < cAxes.size(); ++i)
        if (static_cast<std::size_t>(cAxes[i].axis) != i) return false;
    for (std::size_t i = 0; i < cButtons.size(); ++i)
        if (static_cast<std::size_t>(cButtons[i].button) != i) return false;
    return true;
}
static_assert(InOrder(), "the action tables are indexed by their ids");
// CarSteer is the last row, id 5, so the count must be 6. Input sizes its axis arrays by this
// count and indexes them by id.
static_assert(static_cast<std::size_t>(InputAxis::CarSteer) + 1 == cAxisCount);
// The same tie for buttons: SteerRight is id 10 and the count 11, which is also the width of
// Input's button bitsets.
static_assert(static_cast<std::size_t>(InputButton::SteerRight) + 1 == cButtonCount);

}  // namespace

// The span views a table with static storage, so it stays valid for the whole program. Rows come
// in id order.
std::span<const AxisDecl> AxisDecls() {
    return cAxes;
}
// One key may appear in several rows (Space is in Jump, Brake and CarBrake), so a search by key
// must not stop at the first match.
std::span<const ButtonDecl> ButtonDecls() {
    return cButtons;
}

// Indexes directly with no range check: `axis` must be a declared value, not an arbitrary cast
// integer.
const AxisDecl& Decl(InputAxis axis) {
    return cAxes[static_cast<std::size_t>(axis)];
}
const ButtonDecl& Decl(InputButton button) {
    return cButtons[static_cast<std::size_t>(button)];
}

// Matches the whole name exactly, case and spaces included: "Mouse X" is found, "MouseX" gives
// nullopt.
std::optional<InputAxis> AxisFromName(std::string_view name) {
    for (const AxisDecl& d : cAxes)
        if (name == d.name) return d.axis;
    return std::nullopt;
}

// Searches only the button names, so an axis name such as "Horizontal" gives nullopt here.
std::optional<InputButton> ButtonFromName(std::string_view name) {
    for (const ButtonDecl& d : cButtons)
        if (name == d.name) return d.button;
    return std::nullopt;
}

}  // namespace fd
