// Keyboard keys, named axes and named buttons, with per-frame down/up edges.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

enum class Key {
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
};

/// "Escape", "H", "Space", ... or nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

/// Fed by the client, a script or a test; read by game code. Changes made between frames become
/// this frame's edges when the world begins the frame (BeginFrame).
class Input {
public:
    void SetKey(Key key, bool down);
    void SetButton(std::string_view name, bool down);
    void SetAxis(std::string_view name, float value);

    bool GetKey(Key key) const { return mKeys.count(key) > 0; }
    bool GetKeyDown(Key key) const { return mKeysDown.count(key) > 0; }
    bool GetKeyUp(Key key) const { return mKeysUp.count(key) > 0; }
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    /// An unset axis reads 0.
    float GetAxis(std::string_view name) const;

    /// Turns the changes since the last frame into this frame's edges.
    void BeginFrame();
    void Clear();

private:
    std::set<Key> mKeys, mKeysDown, mKeysUp;
    std::vector<std::pair<Key, bool>> mPendingKeys;
    std::set<std::string, std::less<>> mButtons, mButtonsDown, mButtonsUp;
    std::vector<std::pair<std::string, bool>> mPendingButtons;
    std::map<std::string, float, std::less<>> mAxes;
};

}  // namespace fd
