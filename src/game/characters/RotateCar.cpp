// Constant spinner.
#include "game/characters/RotateCar.h"

#include "engine/core/World.h"

namespace fd {

void RotateCar::Update() {
    GetTransform().Rotate(glm::vec3(90.0f, 90.0f, 0.0f) * GetWorld().GetTime().deltaTime / speed,
                          Space::Self);
}

}  // namespace fd
