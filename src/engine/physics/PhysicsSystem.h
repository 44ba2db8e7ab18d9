// The engine side of physics: gives enabled colliders bodies in a PhysicsWorld, keeps bodies and
// transforms in step, and turns the world's events into trigger and collision callbacks.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace fd {

class Collider;
class RigidBody;
class World;

/// Installed once per world (InstallEngineSystems). Static and kinematic bodies follow their
/// transforms before each step; dynamic bodies write their pose and velocity back after it.
class PhysicsSystem : public WorldSystem {
public:
    /// The world's physics, or nullptr when it has none (plain-state worlds in engine tests).
    static PhysicsSystem* Of(World& world);

    void PhysicsStep(World& world, float dt) override;

    /// Called by Collider::OnEnable / OnDisable.
    void Add(Collider& collider);
    void Remove(Collider& collider);

    /// The collider whose body this is, or nullptr.
    Collider* ColliderOf(BodyId id) const;
    std::optional<BodyId> BodyOf(const Collider& collider) const;
    PhysicsWorld& Bullet() { return mWorld; }
    /// Moves a body to its object's transform now (a character mover before it sweeps).
    void SyncFromTransform(Collider& collider);

private:
    /// What the body was made from; a change (a script setting a size after adding the collider)
    /// rebuilds the body before the next step.
    struct ShapeKey {
        glm::vec4 a{0.0f};
        glm::vec4 b{0.0f};
        bool operator==(const ShapeKey&) const = default;
    };
    static ShapeKey KeyOf(Collider& c);
    struct Entry {
        Ref<Collider> collider;
        ShapeKey key;
        BodyId body;
        BodyKind kind = BodyKind::Static;
        Ref<RigidBody> rigidBody;  // dynamic and kinematic bodies driven by a RigidBody
        Pose lastPose;
        glm::vec3 lastVelocity{0.0f};
        BodyConstraints lastConstraints = BodyConstraints::None;
        float lastDrag = 0.0f;
        bool poseKnown = false;
    };
    void PushPoses();
    void PullPoses();
    void Dispatch(World& world);

    PhysicsWorld mWorld;
    std::vector<Entry> mEntries;  // slot index = body userData
    std::vector<std::uint32_t> mFree;
    std::unordered_map<const Collider*, std::uint32_t> mSlotOf;
};

}  // namespace fd
