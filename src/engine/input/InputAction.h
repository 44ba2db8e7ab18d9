// The axes and buttons the game reads, each declared once with the keys, gamepad controls and
// on-screen controls that feed it. Code names them by id; scene files and scripts by name, checked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/input/Key.h"

namespace fd {

/// A named axis. Walking and looking, and the car's own axes (which the walking keys feed too).
enum class InputAxis : std::uint8_t {
    Horizontal,
    Vertical,
    MouseX,
    MouseY,
    CarThrottle,
    CarSteer,
};

/// A named button, held or not. Back is the back key (Escape, a gamepad's B, a phone's back button).
enum class InputButton : std::uint8_t {
    Jump,
    Sprint,
    Fire1,
    Eating,
    Back,
    Brake,
    CarBrake,
    Accelerate,
    Reverse,
    SteerLeft,
    SteerRight,
};

inline constexpr std::size_t cAxisCount = 6;
inline constexpr std::size_t cButtonCount = 11;

/// The gamepad's controls, in the layout of a common game controller (A bottom, B right, X left).
enum class PadControl : std::uint8_t {
    None,
    LeftStickX,
    LeftStickY,  ///< up is positive
    RightStickX,
    RightStickY,  ///< up is positive
    Triggers,     ///< the right trigger forward, the left one back
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
};

/// The on-screen control that feeds an action by default (the scene may point a control elsewhere).
enum class TouchControl : std::uint8_t {
    None,
    JoystickX,
    JoystickY,
    TrackPadX,
    TrackPadY,
    Button,  ///< a touch button or pedal named after the action
};

/// Up to two keys; an empty place is nothing.
using KeyPair = std::array<std::optional<Key>, 2>;

/// An axis and its bindings. Keys read +1 (`positive`) and -1 (`negative`), the two cancelling out;
/// a gamepad stick or the triggers read their deflection. The right stick's axes are the ones a
/// mouse drag turns too: a turn per frame rather than a position.
struct AxisDecl {
    InputAxis axis;
    const char* name;
    KeyPair positive;
    KeyPair negative;
    std::array<PadControl, 2> pad;
    TouchControl touch;
    bool driving;       ///< read by the car's controls
    float scriptLimit;  ///< the largest value either way a script gives it (a larger one is clamped)
};

/// A button and its bindings: held while any of its keys or its pad button is down.
struct ButtonDecl {
    InputButton button;
    const char* name;
    KeyPair keys;
    PadControl pad;
    TouchControl touch;
    bool driving;  ///< read by the car's controls
};

/// Every axis, in InputAxis order.
std::span<const AxisDecl> AxisDecls();
/// Every button, in InputButton order.
std::span<const ButtonDecl> ButtonDecls();

const AxisDecl& Decl(InputAxis axis);
const ButtonDecl& Decl(InputButton button);
inline const char* ActionName(InputAxis axis) {
    return Decl(axis).name;
}
inline const char* ActionName(InputButton button) {
    return Decl(button).name;
}

/// "Horizontal", "Mouse X", ... or nothing for a name that is no axis.
std::optional<InputAxis> AxisFromName(std::string_view name);
/// "Jump", "Eating", ... or nothing for a name that is no button.
std::optional<InputButton> ButtonFromName(std::string_view name);

}  // namespace fd
