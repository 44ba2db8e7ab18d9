// What a collision callback receives.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace fd {

struct Collision {
    Collider* collider = nullptr;  ///< the other object's collider
    glm::vec3 point{0.0f};         ///< where the two touch, world metres (the deepest contact point)
    glm::vec3 normal{0.0f};        ///< unit, from the other collider towards this one
    SceneObject& Other() const { return collider->Object(); }
};

}  // namespace fd
