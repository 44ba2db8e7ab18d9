// The joystick's deflection becomes the walking axes.
#include "packages/touch/TouchJoystick.h"

#include "engine/core/World.h"

namespace fd {

bool TouchJoystick::SetValue(glm::vec2 value) {
    if (!IsActiveAndEnabled()) return false;
    // A value of (3, 4) has length 5 and becomes (0.6, 0.8), keeping its direction. The test also
    // keeps a zero vector away from normalize, which would divide by zero.
    if (glm::length(value) > 1.0f) value = glm::normalize(value);
    mValue = value;
    Input& in = GetWorld().GetInput();
    in.SetAxis(horizontalAxis, value.x);
    in.SetAxis(verticalAxis, value.y);
    mFed = true;
    return true;
}

void TouchJoystick::OnDisable() {
    mValue = glm::vec2(0.0f);
    if (!mFed) return;
    Input& in = GetWorld().GetInput();
    in.SetAxis(horizontalAxis, 0.0f);
    in.SetAxis(verticalAxis, 0.0f);
    mFed = false;
}

}  // namespace fd
