// The frame's input state: keyboard keys and the declared axes and buttons, with per-frame edges.
#pragma once

#include <array>
#include <bitset>
#include <set>
#include <utility>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/Key.h"

namespace fd {

/// Fed by the client (through InputFeed), a script, the bot or a test; read by game code. Changes
/// made between frames become this frame's edges when the world begins the frame (BeginFrame).
class Input {
public:
    void SetKey(Key key, bool down);
    void SetButton(InputButton button, bool down);
    void SetAxis(InputAxis axis, float value);

    bool GetKey(Key key) const { return mKeys.count(key) > 0; }
    bool GetKeyDown(Key key) const { return mKeysDown.count(key) > 0; }
    bool GetKeyUp(Key key) const { return mKeysUp.count(key) > 0; }
    bool GetButton(InputButton button) const { return mButtons[Index(button)]; }
    bool GetButtonDown(InputButton button) const { return mButtonsDown[Index(button)]; }
    bool GetButtonUp(InputButton button) const { return mButtonsUp[Index(button)]; }
    /// An unset axis reads 0.
    float GetAxis(InputAxis axis) const { return mAxes[Index(axis)]; }

    /// Turns the changes since the last frame into this frame's edges.
    void BeginFrame();
    void Clear();

private:
    static std::size_t Index(InputButton b) { return static_cast<std::size_t>(b); }
    static std::size_t Index(InputAxis a) { return static_cast<std::size_t>(a); }

    std::set<Key> mKeys, mKeysDown, mKeysUp;
    std::vector<std::pair<Key, bool>> mPendingKeys;
    std::bitset<cButtonCount> mButtons, mButtonsDown, mButtonsUp;
    std::vector<std::pair<InputButton, bool>> mPendingButtons;
    std::array<float, cAxisCount> mAxes{};
};

}  // namespace fd
