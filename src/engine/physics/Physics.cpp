// Scene queries map bodies back to their colliders.
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace fd {

std::optional<RaycastHit> LineCast(World& world, const glm::vec3& from, const glm::vec3& to) {
    PhysicsSystem* physics = PhysicsSystem::Of(world);
    if (!physics) return std::nullopt;
    auto hit = physics->Bullet().LineCast(from, to);
    if (!hit) return std::nullopt;
    RaycastHit out;
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = glm::length(to - from) * hit->fraction;
    out.collider = physics->ColliderOf(hit->body);
    if (!out.collider) return std::nullopt;
    return out;
}

std::optional<RaycastHit> SphereCast(World& world, const glm::vec3& from, const glm::vec3& to, float radius) {
    PhysicsSystem* physics = PhysicsSystem::Of(world);
    if (!physics) return std::nullopt;
    auto hit = physics->Bullet().SphereCast(from, to, radius);
    if (!hit) return std::nullopt;
    RaycastHit out;
    out.point = hit->point;
    out.normal = hit->normal;
    out.distance = glm::length(to - from) * hit->fraction;
    out.collider = physics->ColliderOf(hit->body);
    if (!out.collider) return std::nullopt;
    return out;
}

}  // namespace fd
