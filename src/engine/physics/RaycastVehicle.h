// The player's car on Bullet's raycast vehicle: a dynamic box chassis held up by wheel rays, driven by
// throttle, brake and steering. The chassis body itself belongs to the PhysicsWorld.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/physics/PhysicsTypes.h"

class btDynamicsWorld;
class btRaycastVehicle;
class btRigidBody;
struct btVehicleRaycaster;

namespace fd {

/// One car. Made and owned by PhysicsWorld (CreateVehicle); the world calls PrepareStep before every
/// step. The chassis must outlive it.
class RaycastVehicle {
public:
    /// Adds the wheels of `desc` to `chassis` (a dynamic body of `desc`'s mass, already made).
    /// Not yet in the world: call AddToWorld.
    RaycastVehicle(btDynamicsWorld& world, btRigidBody& chassis, const VehicleDesc& desc);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    /// The wheels are simulated only while the vehicle is in the world (with its chassis).
    void AddToWorld();
    void RemoveFromWorld();

    void SetInput(const VehicleInput& input);
    const VehicleInput& Input() const { return mInput; }
    /// Frozen: the chassis neither moves nor turns, whatever the inputs; unfrozen it is free again.
    void SetFrozen(bool frozen);
    bool IsFrozen() const { return mFrozen; }

    /// Turns the inputs into wheel forces for the coming step of `dt` seconds.
    void PrepareStep(float dt);

    /// Along the chassis' +Z, km/h; negative when reversing. Measured in the last step.
    float SpeedKmh() const;
    std::size_t WheelCount() const;
    /// Wheel centre and orientation (chassis turn, then steering about Y, then spin about X).
    std::optional<Pose> WheelPose(std::size_t wheel) const;
    bool WheelOnGround(std::size_t wheel) const;

private:
    btDynamicsWorld& mWorld;
    btRigidBody& mChassis;
    VehicleDesc mDesc;
    std::unique_ptr<btVehicleRaycaster> mRaycaster;
    std::unique_ptr<btRaycastVehicle> mVehicle;
    VehicleInput mInput;
    bool mFrozen = false;
    bool mInWorld = false;
};

}  // namespace fd
