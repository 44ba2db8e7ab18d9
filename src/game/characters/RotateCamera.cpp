// Turntable camera.
#include "game/characters/RotateCamera.h"

#include "engine/core/World.h"

namespace fd {

void RotateCamera::Update() {
    // The axis was authored as (0, 8, 0); only its direction matters.
    GetTransform().RotateAround(target->Position(), glm::vec3(0.0f, 8.0f, 0.0f),
                                cDegreesPerSecond * GetWorld().GetTime().deltaTime);
}

}  // namespace fd
