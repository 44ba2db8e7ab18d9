// Input edges are computed once per frame so every reader in a frame sees the same state.
#include "engine/input/Input.h"

#include <array>
#include <utility>

namespace fd {

namespace {
// Setters queue key and button changes, and BeginFrame replays them in order against the held
// sets, recording an edge only where the held state really changes. The getters read those sets,
// so a change queued during a frame stays unseen until the next BeginFrame. Axes skip the queue: a
// value given to SetAxis is what GetAxis returns at once. The key table serves name lookups in
// both directions.
struct KeyEntry {
    Key key;
    std::string_view name;
};
constexpr std::array cKeys = {
    KeyEntry{Key::Escape, "Escape"},
    KeyEntry{Key::Space, "Space"},
    KeyEntry{Key::Return, "Return"},
    KeyEntry{Key::Backspace, "Backspace"},
    KeyEntry{Key::Tab, "Tab"},
    KeyEntry{Key::LeftShift, "LeftShift"},
    KeyEntry{Key::RightShift, "RightShift"},
    KeyEntry{Key::LeftControl, "LeftControl"},
    KeyEntry{Key::UpArrow, "UpArrow"},
    KeyEntry{Key::DownArrow, "DownArrow"},
    KeyEntry{Key::LeftArrow, "LeftArrow"},
    KeyEntry{Key::RightArrow, "RightArrow"},
    KeyEntry{Key::A, "A"},
    KeyEntry{Key::B, "B"},
    KeyEntry{Key::C, "C"},
    KeyEntry{Key::D, "D"},
    KeyEntry{Key::E, "E"},
    KeyEntry{Key::F, "F"},
    KeyEntry{Key::G, "G"},
    KeyEntry{Key::H, "H"},
    KeyEntry{Key::I, "I"},
    KeyEntry{Key::J, "J"},
    KeyEntry{Key::K, "K"},
    KeyEntry{Key::L, "L"},
    KeyEntry{Key::M, "M"},
    KeyEntry{Key::N, "N"},
    KeyEntry{Key::O, "O"},
    KeyEntry{Key::P, "P"},
    KeyEntry{Key::Q, "Q"},
    KeyEntry{Key::R, "R"},
    KeyEntry{Key::S, "S"},
    KeyEntry{Key::T, "T"},
    KeyEntry{Key::U, "U"},
    KeyEntry{Key::V, "V"},
    KeyEntry{Key::W, "W"},
    KeyEntry{Key::X, "X"},
    KeyEntry{Key::Y, "Y"},
    KeyEntry{Key::Z, "Z"},
    KeyEntry{Key::Alpha0, "0"},
    KeyEntry{Key::Alpha1, "1"},
    KeyEntry{Key::Alpha2, "2"},
    KeyEntry{Key::Alpha3, "3"},
    KeyEntry{Key::Alpha4, "4"},
    KeyEntry{Key::Alpha5, "5"},
    KeyEntry{Key::Alpha6, "6"},
    KeyEntry{Key::Alpha7, "7"},
    KeyEntry{Key::Alpha8, "8"},
    KeyEntry{Key::Alpha9, "9"},
};
}  // namespace

// The match is exact and case-sensitive: "a" finds nothing, and the digit keys answer to "0" to
// "9", not to "Alpha0".
std::optional<Key> KeyFromName(std::string_view name) {
    for (const auto& e : cKeys)
        if (e.name == name) return e.key;
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    for (const auto& e : cKeys)
        if (e.key == key) return e.name;
    return "?";
}

void Input::SetKey(Key key, bool down) {
    mPendingKeys.emplace_back(key, down);
}
void Input::SetButton(std::string_view name, bool down) {
    mPendingButtons.emplace_back(std::string(name), down);
}
void Input::SetAxis(std::string_view name, float value) {
    // Stays until set again or until Clear, since BeginFrame leaves axes alone.
    mAxes[std::string(name)] = value;
}

bool Input::GetButton(std::string_view name) const {
    return mButtons.find(name) != mButtons.end();
}
bool Input::GetButtonDown(std::string_view name) const {
    return mButtonsDown.find(name) != mButtonsDown.end();
}
bool Input::GetButtonUp(std::string_view name) const {
    return mButtonsUp.find(name) != mButtonsUp.end();
}

float Input::GetAxis(std::string_view name) const {
    auto it = mAxes.find(name);
    return it == mAxes.end() ? 0.0f : it->second;
}

void Input::BeginFrame() {
    // Edges last one frame. The held sets are kept, so a key held down still reads as held.
    mKeysDown.clear();
    mKeysUp.clear();
    mButtonsDown.clear();
    mButtonsUp.clear();
    // The exchange empties the queue as it hands it over, so no change is applied twice.
    for (auto& [key, down] : std::exchange(mPendingKeys, {})) {
        // insert reports true only for a key not yet held, so repeated downs give one edge. A down
        // and an up queued before the same frame put the key in both edge sets and leave it not
        // held.
        if (down && mKeys.insert(key).second) mKeysDown.insert(key);
        // erase returns 0 for a key that was not held, so a stray up makes no edge.
        if (!down && mKeys.erase(key)) mKeysUp.insert(key);
    }
    for (auto& [name, down] : std::exchange(mPendingButtons, {})) {
        if (down && mButtons.insert(name).second) mButtonsDown.insert(name);
        if (!down && mButtons.erase(name)) mButtonsUp.insert(name);
    }
}

// Held keys vanish without an up edge, queued changes are dropped and axes read 0 again.
void Input::Clear() {
    *this = Input();
}

}  // namespace fd
