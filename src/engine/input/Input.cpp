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

void Input::BeginFrame() {
    mKeysDown.clear();
    mKeysUp.clear();
    mButtonsDown.reset();
    mButtonsUp.reset();
    for (auto& [key, down] : std::exchange(mPendingKeys, {})) {
        if (down && mKeys.insert(key).second) mKeysDown.insert(key);
        if (!down && mKeys.erase(key)) mKeysUp.insert(key);
    }
    for (auto& [button, down] : std::exchange(mPendingButtons, {})) {
        const std::size_t i = Index(button);
        if (down && !mButtons[i]) mButtonsDown[i] = mButtons[i] = true;
        if (!down && mButtons[i]) {
            mButtons[i] = false;
            mButtonsUp[i] = true;
        }
    }
}

void Input::Clear() {
    *this = Input();
}

}  // namespace fd
