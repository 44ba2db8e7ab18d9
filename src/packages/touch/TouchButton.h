// An on-screen button held down by a finger: feeds one of the engine's named buttons.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/InputActionNames.h"
#include "engine/ui/PointerTarget.h"

namespace fd {

/// On a touch button object ("Jump", "Sprint", "Fire1", "Eating"). Press holds `buttonName` down in
/// the Input, Release lets it go (the Input turns them into down/up edges at the next frame). While the
/// object is inactive (or the component disabled) it takes no presses, and hiding it while held lets
/// the button go. A pointer holds it from going down on it until it lifts or is cancelled. Scripts can
/// use the Press/Release operations. Held, it looks pressed (`pressedTint`, `pressedScale`) and a
/// press plays `tapSound`, as the interface's buttons do.
class TouchButton : public Component, public PointerTarget {
public:
    FD_COMPONENT(TouchButton)
    static void Describe(TypeInfo<TouchButton>& t) {
        FD_FIELD(t, buttonName);
        FD_FIELD(t, pressedTint);
        FD_FIELD(t, pressedScale);
        FD_FIELD(t, tapSound);
        FD_OP(t, Press);
        FD_OP(t, Release);
    }

    InputButton buttonName = InputButton::Jump;
    glm::vec4 pressedTint{0.78f, 0.78f, 0.82f, 1.0f};
    float pressedScale = 0.93f;  ///< [Limit: 0.5..1]
    AudioClip tapSound{"Tap", 0.0f};  ///< empty: silent

    void Press();
    void Release();
    bool IsHeld() const { return mHeld; }

    void OnDisable() override { Release(); }
    void OnPointerDown(const PointerEvent&) override { Press(); }
    void OnPointerUp(const PointerEvent&, bool) override { Release(); }
    void OnPointerCancel() override { Release(); }
    PressLook LookNow() const override;

private:
    bool mHeld = false;
};

}  // namespace fd
