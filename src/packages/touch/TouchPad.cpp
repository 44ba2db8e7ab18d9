// Drags add up over a frame and are cleared after it, like mouse movement.
#include "packages/touch/TouchPad.h"

#include "engine/core/World.h"

namespace fd {

bool TouchPad::Drag(glm::vec2 pixels) {
    if (!IsActiveAndEnabled()) return false;
    mDelta += pixels * sensitivity;
    Input& in = GetWorld().GetInput();
    in.SetAxis(xAxis, mDelta.x);
    in.SetAxis(yAxis, mDelta.y);
    mFed = true;
    return true;
}

void TouchPad::Clear() {
    mDelta = glm::vec2(0.0f);
    if (!mFed) return;
    Input& in = GetWorld().GetInput();
    in.SetAxis(xAxis, 0.0f);
    in.SetAxis(yAxis, 0.0f);
    mFed = false;
}

void TouchPad::LateUpdate() {
    Clear();
}
void TouchPad::OnDisable() {
    Clear();
}

}  // namespace fd
