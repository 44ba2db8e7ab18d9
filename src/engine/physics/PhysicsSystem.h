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
class Component;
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

    /// A raycast car driven by `driver` (a car controller) stands in for its object's body: the
    /// object's first non-trigger collider, if any, loses its own body (and gets none while the car
    /// exists) and the chassis takes its place in events, so callbacks name that collider (only while
    /// it is enabled and active). Like a RigidBody's dynamic body, the object's transform follows the
    /// chassis after each step and a script that moves the object places the car there, at rest. The
    /// RigidBody's constraints and drag are not applied: the driver freezes the car itself.
    /// `desc`'s pose is taken from the object. Returns the existing car when there is one, or a null
    /// id when `desc` is refused.
    VehicleId AttachVehicle(Component& driver, VehicleDesc desc);
    /// Removes the driver's car. `restoreCollider`: the collider it stood in for gets its own body back
    /// when it is enabled and active (false while the object is being destroyed).
    void DetachVehicle(Component& driver, bool restoreCollider);

private:
    /// What the body was made from; a change (a script setting a size after adding the collider)
    /// rebuilds the body before the next step.
    struct ShapeKey {
        glm::vec4 a{0.0f};
        glm::vec4 b{0.0f};
        bool operator==(const ShapeKey&) const = default;
    };
    /// `scale`: the object's lossy scale.
    static ShapeKey KeyOf(const Collider& c, const glm::vec3& scale);
    struct Entry {
        // What every step reads for every entry comes first, so a static collider costs two lines.
        Ref<Collider> collider;
        VehicleId vehicle;  // set for a car's chassis (AttachVehicle); `body` is its chassis
        BodyKind kind = BodyKind::Static;
        bool poseKnown = false;
        // The transform stamp clock when lastPose and scale were read from the object: a collider
        // whose transform chain has not changed since needs no sync (Transform::ChangedSince).
        std::uint64_t syncedAt = 0;
        glm::vec3 scale{1.0f};  // the object's lossy scale then
        ShapeKey key;
        BodyId body;
        Pose lastPose;
        Ref<RigidBody> rigidBody;  // dynamic and kinematic bodies driven by a RigidBody
        glm::vec3 lastVelocity{0.0f};
        BodyConstraints lastConstraints = BodyConstraints::None;
        float lastDrag = 0.0f;
        bool lastGravity = true;
        Ref<Component> driver;  // the car's controller; its object's transform follows the chassis
    };
    /// A free entry (reused, or a new one at the end); its index is the body's userData.
    std::uint32_t AllocateSlot();
    void SyncEntry(Entry& e, Collider& c);
    void PushPoses();
    void PushVehiclePose(Entry& e);
    void PullPoses();
    void Dispatch(World& world);

    PhysicsWorld mWorld;
    std::vector<Entry> mEntries;  // slot index = body userData
    std::vector<std::uint32_t> mFree;
    std::unordered_map<const Collider*, std::uint32_t> mSlotOf;
    std::unordered_map<const Component*, std::uint32_t> mVehicleSlotOf;
};

}  // namespace fd
