// The engine side of physics: gives enabled colliders bodies in a PhysicsWorld, keeps bodies and
// transforms in step, and turns the world's events into trigger and collision callbacks.
#pragma once

#include <cstdint>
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
class Transform;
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
    friend class Collider;
    /// Called by a collider's shape setters while it has a body of its own (Add links the two, Remove
    /// parts them): before the next step the body is made again, when what it is made from changed.
    void Reshape(Collider& collider);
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
        Ref<Collider> collider;
        VehicleId vehicle;  // set for a car's chassis (AttachVehicle); `body` is its chassis
        BodyKind kind = BodyKind::Static;
        bool poseKnown = false;
        // Marks for the next step (not for a car's chassis): its transform or an ancestor changed, a
        // shape setter changed the collider, and whether the slot is in mMarked.
        bool moved = false;
        bool reshaped = false;
        bool listed = false;
        // The collider's transform, held plainly: a collider leaves in Remove, which its OnDisable
        // calls, and every component is switched off before it is freed. Null for a car's chassis.
        const Transform* transform = nullptr;
        ShapeKey key;           // what the body was made from (not for a car's chassis)
        glm::vec3 scale{1.0f};  // the object's lossy scale when its transform was last read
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
    /// Watches the collider's transform (Transform::AddWatch), so that a move marks the entry.
    void AddWatch(std::uint32_t slot, Collider& c);
    /// Lists the entry for the next step's PushPoses, once.
    void ListMarked(std::uint32_t slot);
    void ListMoving(std::uint32_t slot);
    void UnlistMoving(std::uint32_t slot);
    /// Puts the list of moving bodies back in slot order, so each step handles bodies in the order of
    /// their slots whatever order they were added and removed in.
    void SortMovingLists();
    void SyncEntry(Entry& e, const Transform& t);
    /// Marks the entries of the colliders whose transforms moved since the last step.
    void MarkMoved(World& world);
    void PushPoses(World& world);
    void PushDynamic(Entry& e, const Transform& t);
    void PushVehiclePose(Entry& e);
    void PullPoses();
    void Dispatch(World& world);

    PhysicsWorld mWorld;
    std::vector<Entry> mEntries;  // slot index = body userData
    std::vector<std::uint32_t> mFree;
    std::vector<std::uint32_t> mMoving;  // slots of dynamic bodies and cars, in slot order once sorted
    bool mMovingUnsorted = false;
    /// Slots marked moved or reshaped since the last step (in any order; one may be listed twice when it
    /// was freed and reused meanwhile).
    std::vector<std::uint32_t> mMarked;
    std::vector<std::uint32_t> mHandled;       // what this step's PushPoses handles, in slot order
    std::vector<Transform*> mMovedTransforms;  // what World::TakeMovedWatched gave this step
    std::unordered_multimap<const Transform*, std::uint32_t> mSlotsOn;  // watched transform -> its slots
    std::unordered_map<const Collider*, std::uint32_t> mSlotOf;
    std::unordered_map<const Component*, std::uint32_t> mVehicleSlotOf;
};

}  // namespace fd
