// The joystick's deflection becomes the walking axes.
#include "packages/touch/TouchJoystick.h"

#include "engine/core/World.h"

namespace fd {

// Turns pointer positions into a deflection, which SetValue limits to the unit circle and writes
// to two Input axes. SetGate separately keeps the Input's counts of on-screen controls in step as
// the stick wakes, shows, hides and is destroyed.
bool TouchJoystick::SetValue(glm::vec2 value) {
    if (!IsActiveAndEnabled()) return false;
    if (glm::length(value) > 1.0f) value = glm::normalize(value);
    mValue = value;
    Input& in = GetWorld().GetInput();
    in.SetAxis(horizontalAxis, value.x);
    in.SetAxis(verticalAxis, value.y);
    mFed = true;
    return true;
}

// Screen y grows downwards, so it is flipped: with centre (100, 100) and half size 50, the point
// (125, 60) gives (0.5, 0.8). The floor of 1 keeps an empty rectangle from dividing by zero.
glm::vec2 TouchJoystick::Deflection(glm::vec2 point) const {
    const glm::vec2 d = (point - mCentre) / glm::max(mHalfSize, glm::vec2(1.0f));
    return {d.x, -d.y};
}

void TouchJoystick::OnPointerDown(const PointerEvent& e) {
    // A stick with no painted rectangle centres where the finger lands.
    mCentre = e.rect ? e.rect->Centre() : e.point;
    mHalfSize = e.rect ? e.rect->size * 0.5f : glm::vec2(60.0f);
    SetValue(Deflection(e.point));
}

void TouchJoystick::OnPointerMove(const PointerEvent& e) {
    SetValue(Deflection(e.point));
}

// Sends only changes, so repeated calls with the same state leave the counts alone.
void TouchJoystick::SetGate(bool inScene, bool showing) {
    Input& in = GetWorld().GetInput();
    if (showing != mShowing) {
        in.ShowScreenControl(mGatesX, showing ? 1 : -1);
        in.ShowScreenControl(mGatesY, showing ? 1 : -1);
        mShowing = showing;
    }
    if (inScene != mInScene) {
        in.AddScreenControl(mGatesX, inScene ? 1 : -1);
        in.AddScreenControl(mGatesY, inScene ? 1 : -1);
        mInScene = inScene;
    }
}

void TouchJoystick::Awake() {
    // Copied so that later edits to the axis fields cannot unbalance the counts.
    mGatesX = horizontalAxis;
    mGatesY = verticalAxis;
    SetGate(true, false);
}

void TouchJoystick::OnEnable() {
    if (mInScene) SetGate(true, true);
}

void TouchJoystick::OnDestroy() {
    SetGate(false, false);
}

void TouchJoystick::OnDisable() {
    SetGate(mInScene, false);
    mValue = glm::vec2(0.0f);
    if (!mFed) return;
    Input& in = GetWorld().GetInput();
    in.SetAxis(horizontalAxis, 0.0f);
    in.SetAxis(verticalAxis, 0.0f);
    mFed = false;
}

}  // namespace fd
