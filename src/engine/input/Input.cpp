// Input edges are computed once per frame so every reader in a frame sees the same state.
#include "engine/input/Input.h"

namespace fd {

void Input::SetKey(Key key, bool down) {
    mPendingKeys.emplace_back(key, down);
}
void Input::SetButton(InputButton button, bool down) {
    mPendingButtons.emplace_back(button, down);
}
void Input::SetAxis(InputAxis axis, float value) {
    mAxes[Index(axis)] = value;
}

void Input::SetDeviceAxis(InputAxis axis, float value) {
    mDevice[Index(axis)] = value;
}
void Input::AddScreenControl(InputAxis axis, int count) {
    mScreenControls[Index(axis)] += count;
}
void Input::ShowScreenControl(InputAxis axis, int count) {
    mScreenShowing[Index(axis)] += count;
}

void Input::BeginFrame() {
    mKeysDown.clear();
    mKeysUp.clear();
    mButtonsDown.reset();
    mButtonsUp.reset();
    // A release of what went down in this same batch waits a frame: the press is seen first.
    std::set<Key> tappedKeys;
    for (auto& [key, down] : std::exchange(mPendingKeys, {})) {
        if (down) {
            tappedKeys.erase(key);
            if (mKeys.insert(key).second) mKeysDown.insert(key);
        } else if (mKeysDown.count(key)) {
            tappedKeys.insert(key);
        } else if (mKeys.erase(key)) {
            mKeysUp.insert(key);
        }
    }
    std::bitset<cButtonCount> tappedButtons;
    for (auto& [button, down] : std::exchange(mPendingButtons, {})) {
        const std::size_t i = Index(button);
        if (down) {
            tappedButtons[i] = false;
            if (!mButtons[i]) mButtonsDown[i] = mButtons[i] = true;
        } else if (mButtonsDown[i]) {
            tappedButtons[i] = true;
        } else if (mButtons[i]) {
            mButtons[i] = false;
            mButtonsUp[i] = true;
        }
    }
    for (const Key key : tappedKeys) mPendingKeys.emplace_back(key, false);
    for (std::size_t i = 0; i < cButtonCount; ++i)
        if (tappedButtons[i]) mPendingButtons.emplace_back(static_cast<InputButton>(i), false);
}

// Held keys vanish without an up edge, queued changes are dropped and axes read 0 again.
void Input::Clear() {
    *this = Input();
}

}  // namespace fd
