// Constant mover.
#include "game/characters/TranslaeObject.h"

#include "engine/core/World.h"

namespace fd {

void TranslaeObject::Update() {
    Transform& self = GetTransform();
    const float step = GetWorld().GetTime().deltaTime * speed;
    if (forward) {
        self.Translate(glm::vec3(0, 0, 1) * step, Space::Self);
        // Turning after the move is what makes a forward mover home in on its target.
        if (LookAtObject) self.LookAt(LookAtObject->GetTransform());
    }
    if (backward) self.Translate(glm::vec3(0, 0, -1) * step, Space::Self);
    if (left) self.Translate(glm::vec3(-1, 0, 0) * step, Space::Self);
    if (right) self.Translate(glm::vec3(1, 0, 0) * step, Space::Self);
}

}  // namespace fd
