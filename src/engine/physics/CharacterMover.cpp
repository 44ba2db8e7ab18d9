// A character mover sweeps its own capsule body; without a physics world it moves freely.
#include "engine/physics/CharacterMover.h"

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"

namespace fd {

std::optional<ShapeDesc> CharacterMover::BodyShape(const glm::vec3& scale, std::string&) const {
    return ScaledCapsule(radius, height, Center(), scale);
}

CollisionFlags CharacterMover::Move(const glm::vec3& delta) {
    Transform& t = GetTransform();
    const glm::vec3 before = t.Position();
    PhysicsSystem* physics = PhysicsSystem::Of(GetWorld());
    std::optional<BodyId> body = physics ? physics->BodyOf(*this) : std::nullopt;
    if (!body) {
        // Not in a physics world (or disabled): nothing to collide with.
        t.SetPosition(before + delta);
        mFlags = CollisionFlags::None;
    } else {
        physics->SyncFromTransform(*this);
        auto moved = physics->Bullet().MoveCharacter(*body, delta, stepOffset, slopeLimit, skinWidth);
        if (moved) {
            t.SetPosition(moved->position);
            physics->SyncFromTransform(*this);
            mFlags = moved->flags;
        }
    }
    const float dt = GetWorld().GetTime().deltaTime;
    mVelocity = dt > 0.0f ? (t.Position() - before) / dt : glm::vec3(0.0f);
    return mFlags;
}

}  // namespace fd
