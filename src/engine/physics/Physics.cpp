// Scene queries map bodies back to their colliders.
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace fd {

namespace {

/// The world's hit as the scene sees it: with its collider, and the distance along `from`..`to`.
std::optional<RaycastHit> InScene(const PhysicsSystem& physics, const std::optional<RayHit>& hit,
                                  const glm::vec3& from, const glm::vec3& to) {
    if (!hit) return std::nullopt;
    RaycastHit out;
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = glm::length(to - from) * hit->fraction;
    out.collider = physics.ColliderOf(hit->body);
    if (!out.collider) return std::nullopt;
    return out;
}

}  // namespace

std::optional<RaycastHit> LineCast(World& world, const glm::vec3& from, const glm::vec3& to) {
    PhysicsSystem* physics = PhysicsSystem::Of(world);
    if (!physics) return std::nullopt;
    return InScene(*physics, physics->Bullet().LineCast(from, to), from, to);
}

std::optional<RaycastHit> SphereCast(World& world, const glm::vec3& from, const glm::vec3& to, float radius) {
    PhysicsSystem* physics = PhysicsSystem::Of(world);
    if (!physics) return std::nullopt;
    return InScene(*physics, physics->Bullet().SphereCast(from, to, radius), from, to);
}

}  // namespace fd
