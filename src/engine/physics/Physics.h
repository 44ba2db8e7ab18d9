// Scene queries against the physics world.
#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace fd {

class Collider;
class World;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;  ///< the collider hit (its object's tag tells what it is)
};

/// First non-trigger collider on the segment from `from` to `to`, or nothing.
std::optional<RaycastHit> LineCast(World& world, const glm::vec3& from, const glm::vec3& to);

/// How far a ball of `radius` metres gets from `from` towards `to` before it meets static level
/// geometry (walls, furniture, the ground; not triggers, characters or cars): the ball's centre where it
/// stops, as `point`, with `distance` from `from`. Nothing when the way is clear.
std::optional<RaycastHit> SphereCast(World& world, const glm::vec3& from, const glm::vec3& to, float radius);

}  // namespace fd
