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
/// made between frames become this frame's edges when the world begins the frame (BeginFrame). A
/// key or button pressed and released between two frames is latched: held for the next frame (a
/// down edge), let go the frame after (an up edge), so a tap shorter than a frame is one press.
///
/// The walking axes have a second source, the keyboard's and gamepad's (SetDeviceAxis, from
/// InputFeed). It counts only while an on-screen control that feeds the axis is showing, as on a
/// phone, where walking is the joystick's: while the scene has such a control (AddScreenControl)
/// and none is showing (ShowScreenControl), keys and sticks walk nobody. A non-zero device value
/// is read in place of the value set by SetAxis.
class Input {
public:
    void SetKey(Key key, bool down);
    void SetButton(InputButton button, bool down);
    void SetAxis(InputAxis axis, float value);
    void SetDeviceAxis(InputAxis axis, float value);
    /// An on-screen control that feeds `axis` comes (+1) or goes (-1) with its object.
    void AddScreenControl(InputAxis axis, int count);
    /// An on-screen control that feeds `axis` shows (+1) or hides (-1).
    void ShowScreenControl(InputAxis axis, int count);

    bool GetKey(Key key) const { return mKeys.count(key) > 0; }
    bool GetKeyDown(Key key) const { return mKeysDown.count(key) > 0; }
    bool GetKeyUp(Key key) const { return mKeysUp.count(key) > 0; }
    bool GetButton(InputButton button) const { return mButtons[Index(button)]; }
    bool GetButtonDown(InputButton button) const { return mButtonsDown[Index(button)]; }
    bool GetButtonUp(InputButton button) const { return mButtonsUp[Index(button)]; }
    /// An unset axis reads 0.
    float GetAxis(InputAxis axis) const {
        const std::size_t i = Index(axis);
        return mDevice[i] != 0.0f && (mScreenControls[i] <= 0 || mScreenShowing[i] > 0) ? mDevice[i]
                                                                                        : mAxes[i];
    }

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
    std::array<float, cAxisCount> mDevice{};
    std::array<int, cAxisCount> mScreenControls{}, mScreenShowing{};
};

}  // namespace fd
