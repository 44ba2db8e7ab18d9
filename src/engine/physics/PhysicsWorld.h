// The engine's physics world on Bullet: bodies by generational id, one fixed step at a time, trigger and
// collision events after each step, line casts, character sweeps and raycast vehicles.
// It knows nothing of scene objects; the collider, rigid-body and character-mover components drive it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Result.h"
#include "engine/physics/PhysicsTypes.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTriangleMesh;
struct btOverlapFilterCallback;

namespace fd {

class RaycastVehicle;

/// Owns every body and vehicle. Single-threaded: call from the frame thread only; no call may be made
/// from inside another. Ids of removed bodies go stale and are ignored by every call (false, nullopt or
/// a default value).
///
/// Events describe overlaps and contacts as Bullet finds them at the start of each step, so a body the
/// caller placed before Step is judged where it was placed; a dynamic body by the pose it had after the
/// previous step.
class PhysicsWorld {
public:
    /// A trigger pair the narrow phase looked at (collision object indices); `checked` is false when
    /// both sides slept and the pair keeps its state from the step before.
    struct TriggerProbe {
        int a;
        int b;
        bool checked;
    };

    static constexpr float cGravity = -9.81f;  ///< m/s² along Y.

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- bodies ---------------------------------------------------------------------------------

    /// Creates a body. Fails, with the reason as the error text, on a shape or mass outside its limits,
    /// a mesh with no triangles or an index out of range, or a dynamic triangle mesh.
    Result<BodyId> CreateBody(const BodyDesc& desc);
    /// Removes a body for good; its id goes stale. Its overlaps end without any Exit event.
    /// Removing a vehicle's chassis removes the vehicle. False for a stale id.
    bool RemoveBody(BodyId id);
    /// True while `id` names a body that exists (enabled or not).
    bool IsValid(BodyId id) const;

    /// A disabled body is taken out of the simulation but keeps its shape, pose, velocity and data.
    /// Disabling ends its overlaps and contacts without any Exit event; enabling again raises Enter
    /// anew for what it then overlaps. False for a stale id.
    bool SetEnabled(BodyId id, bool enabled);
    bool IsEnabled(BodyId id) const;

    /// Places a body (teleports a dynamic one, keeping its velocity). For static and kinematic bodies
    /// this is how they move: the scene's transforms are the truth for them. The rotation is normalised;
    /// a zero quaternion counts as not turned.
    bool SetPose(BodyId id, const Pose& pose);
    /// The body's origin; for dynamic bodies read it after each Step and write it back to the scene.
    std::optional<Pose> GetPose(BodyId id) const;

    /// Dynamic bodies only (false / nullopt otherwise). Setting wakes the body.
    bool SetLinearVelocity(BodyId id, glm::vec3 velocity);
    std::optional<glm::vec3> GetLinearVelocity(BodyId id) const;
    bool SetAngularVelocity(BodyId id, glm::vec3 radiansPerSecond);
    std::optional<glm::vec3> GetAngularVelocity(BodyId id) const;
    /// Dynamic bodies only: as BodyDesc::drag and BodyDesc::angularDrag.
    bool SetDrag(BodyId id, float drag, float angularDrag);
    /// Dynamic bodies only: as BodyDesc::gravity. Turning it off keeps the body's current velocity.
    bool SetGravity(BodyId id, bool on);
    /// Dynamic bodies only. FreezeAll also stops the body where it is.
    bool SetConstraints(BodyId id, BodyConstraints constraints);

    std::optional<BodyKind> GetKind(BodyId id) const;
    bool IsTrigger(BodyId id) const;
    /// The caller's tag from BodyDesc::userData; 0 for a stale id.
    std::uint64_t GetUserData(BodyId id) const;
    /// Live bodies, enabled or not.
    std::size_t BodyCount() const { return mLiveBodies; }

    // --- stepping -------------------------------------------------------------------------------

    /// Advances the simulation by one step of `dt` seconds (the engine uses 0.02) and returns that
    /// step's events: trigger Enter/Stay/Exit for overlapping pairs with at least one trigger and at
    /// least one moving side (dynamic, kinematic or mover); collision Enter/Stay/Exit for touching
    /// non-trigger pairs with at least one dynamic body. Sorted by (a, b, kind); a < b.
    /// The reference stays valid until the next Step. dt <= 0 steps nothing and returns no events.
    const std::vector<PhysicsEvent>& Step(float dt);
    /// The events of the last Step.
    const std::vector<PhysicsEvent>& Events() const { return mEvents; }

    // --- queries --------------------------------------------------------------------------------

    /// The nearest surface of an enabled, non-trigger body on the segment `from`..`to`;
    /// nullopt when there is none or the segment is empty. Starting inside a shape does not hit it.
    std::optional<RayHit> LineCast(glm::vec3 from, glm::vec3 to) const;

    /// The first enabled, non-trigger static body that a sphere of `radius` metres meets on its way from
    /// `from` to `to`; `point` is the sphere's centre where it stops (so `fraction` says how far it got)
    /// and `normal` the surface's. Moving bodies (the player, walkers, cars) are not met. nullopt when
    /// the way is clear or empty. A sphere that starts overlapping a body stops at once (fraction 0).
    /// [Limit: radius > 0]
    std::optional<RayHit> SphereCast(glm::vec3 from, glm::vec3 to, float radius) const;

    /// Collide-and-slide of a capsule body (static or kinematic, upright) by `delta` metres against
    /// enabled, non-trigger static and kinematic bodies: walks up ledges of up to `stepOffset`,
    /// treats surfaces steeper than `slopeLimitDeg` as walls, slides along walls, keeps `skinWidth`
    /// away from what it touches. Moves the body and returns its new origin and where it was stopped:
    /// Below when standing on a walkable floor (also when `delta` only presses down on it), Sides when a
    /// wall (anything steeper than the limit) cut or deflected the move, Above when a ceiling cut an
    /// upward move. A ledge counts as a step when the edge it is stood on is at most `stepOffset` above
    /// the feet. Steps up only from the ground (the previous move's Below) and not when moving up.
    /// nullopt for a stale id or a body that is not a capsule, or is dynamic. A disabled body is still
    /// swept against the world; it just raises no events.
    /// [Limits: stepOffset >= 0; slopeLimitDeg 0..90; skinWidth > 0]
    std::optional<CharacterMoveResult> MoveCharacter(BodyId capsule, glm::vec3 delta, float stepOffset,
                                                     float slopeLimitDeg, float skinWidth);

    // --- vehicles -------------------------------------------------------------------------------

    /// Creates a raycast car: a dynamic box chassis (a body of its own, see VehicleChassis) and its
    /// wheels. Fails with a null id on bad extents, mass or wheels. +Z of the chassis is forward.
    VehicleId CreateVehicle(const VehicleDesc& desc);
    /// Removes the vehicle and its chassis body.
    bool RemoveVehicle(VehicleId id);
    /// The chassis body: its pose is the car's pose; it takes part in events like any dynamic body.
    BodyId VehicleChassis(VehicleId id) const;
    /// Held until changed; applied at every Step.
    bool SetVehicleInput(VehicleId id, const VehicleInput& input);
    /// Frozen, the car is held completely still whatever the inputs (FreezeAll); unfrozen it drives again.
    bool SetVehicleFrozen(VehicleId id, bool frozen);
    bool IsVehicleFrozen(VehicleId id) const;
    /// Speed along the chassis' forward axis, km/h; negative when reversing. 0 for a stale id.
    float VehicleSpeedKmh(VehicleId id) const;
    std::optional<Pose> GetVehiclePose(VehicleId id) const;
    /// A wheel's pose for drawing (its spin and steering included); nullopt for a bad index.
    std::optional<Pose> GetWheelPose(VehicleId id, std::size_t wheel) const;
    /// 0 for a stale id.
    std::size_t VehicleWheelCount(VehicleId id) const;
    /// Whether a wheel's ray found ground in the last step.
    bool IsWheelOnGround(VehicleId id, std::size_t wheel) const;

private:
    struct BodySlot;
    struct VehicleSlot;
    struct PairFilter;
    class StepWorld;
    using PairKey = std::pair<BodyId, BodyId>;

    BodySlot* Find(BodyId id);
    const BodySlot* Find(BodyId id) const;
    void AddToWorld(BodySlot& slot);
    void RemoveFromWorld(BodySlot& slot);
    void DropPairsOf(BodyId id);
    RaycastVehicle* FindVehicle(VehicleId id) const;
    void CollectEvents();
    void RebalanceStaticTree();

    std::unique_ptr<btDefaultCollisionConfiguration> mConfig;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
    std::unique_ptr<PairFilter> mPairFilter;
    std::unique_ptr<StepWorld> mWorld;

    std::vector<BodySlot> mBodies;
    std::vector<std::uint32_t> mFreeBodies;
    std::size_t mLiveBodies = 0;
    std::vector<VehicleSlot> mVehicles;
    std::vector<std::uint32_t> mFreeVehicles;

    // Pairs seen overlapping / touching in the last step, sorted; the next step's Enter/Stay/Exit come
    // from comparing against these.
    std::vector<PairKey> mTriggerPairs;
    std::vector<PairKey> mContactPairs;
    std::vector<PhysicsEvent> mEvents;
    // Trigger overlaps between convex shapes found by the near callback during the last step.
    std::vector<TriggerProbe> mConvexTriggerOverlaps;
    // The broadphase's tree of resting proxies: its size after the last step, how many proxies came to
    // it since it was last rebuilt, and its size then (see RebalanceStaticTree).
    int mRestingLeaves = 0;
    int mRestingArrivals = 0;
    int mRestingLeavesAtRebuild = 0;
};

}  // namespace fd
