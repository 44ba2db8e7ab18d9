// An on-screen button held down by a finger: feeds one of the engine's named buttons.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace fd {

/// On a touch button object ("Jump", "Sprint", "Fire1", "Eating"). Press holds `buttonName` down in
/// the Input, Release lets it go (the Input turns them into down/up edges at the next frame). While the
/// object is inactive (or the component disabled) it takes no presses, and hiding it while held lets
/// the button go. Scripts can use the Press/Release operations.
class TouchButton : public Component {
public:
    FD_COMPONENT(TouchButton)
    static void Describe(TypeInfo<TouchButton>& t) {
        FD_FIELD(t, buttonName);
        FD_OP(t, Press);
        FD_OP(t, Release);
    }

    std::string buttonName = "Jump";

    void Press();
    void Release();
    bool IsHeld() const { return mHeld; }

    void OnDisable() override { Release(); }

private:
    bool mHeld = false;
};

}  // namespace fd
