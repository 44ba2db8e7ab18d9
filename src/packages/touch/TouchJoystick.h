// The on-screen joystick: feeds the engine's "Horizontal" and "Vertical" axes while it is showing.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/InputActionNames.h"
#include "engine/ui/PointerTarget.h"

namespace fd {

/// On the joystick object. A pointer that goes down on it deflects it by the pointer's offset from the
/// middle of the stick's own painted rectangle (where the pointer lands, when it paints none) over
/// half its size, y up, until the pointer lifts (SetValue, Release); the stick writes its deflection
/// to the Input axes at once. While the object is
/// inactive (or the component disabled) it takes no touches and feeds nothing: hiding it lets go of
/// the stick, which sets both axes back to 0 once (axes it never fed are left to a script). Walking
/// by keyboard or gamepad follows the stick: while it is in the scene but hidden, keys and sticks walk
/// nobody, as on a phone (Input::AddScreenControl, ShowScreenControl; the axes it feeds are the ones
/// its fields named when it woke).
class TouchJoystick : public Component, public PointerTarget {
public:
    FD_COMPONENT(TouchJoystick)
    static void Describe(TypeInfo<TouchJoystick>& t) {
        FD_FIELD(t, horizontalAxis);
        FD_FIELD(t, verticalAxis);
        FD_OP(t, Release);
    }

    InputAxis horizontalAxis = InputAxis::Horizontal;
    InputAxis verticalAxis = InputAxis::Vertical;

    /// x right, y up, each -1..1; longer than 1 is shortened to the unit circle. False (and nothing
    /// fed) while the stick is not showing.
    bool SetValue(glm::vec2 value);
    void Release() { SetValue(glm::vec2(0.0f)); }
    glm::vec2 Value() const { return mValue; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerMove(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&, bool) override { Release(); }
    void OnPointerCancel() override { Release(); }

private:
    glm::vec2 Deflection(glm::vec2 point) const;
    /// Brings the Input's count of on-screen walking controls to this stick's state.
    void SetGate(bool inScene, bool showing);

    glm::vec2 mValue{0.0f};
    bool mFed = false;
    glm::vec2 mCentre{0.0f};  // of the pointer holding it, screen pixels
    glm::vec2 mHalfSize{1.0f};
    InputAxis mGatesX = InputAxis::Horizontal, mGatesY = InputAxis::Vertical;  // as registered on waking
    bool mInScene = false;
    bool mShowing = false;
};

}  // namespace fd
