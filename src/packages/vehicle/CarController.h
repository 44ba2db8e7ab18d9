// The drivable car: a raycast vehicle on the physics world, driven from the driving canvas, with an
// engine sound whose pitch and volume follow the speed.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/media/ToneSource.h"
#include "engine/physics/PhysicsTypes.h"
#include "packages/vehicle/DriveControls.h"

namespace fd {

/// On the car object, beside its RigidBody and BoxCollider. While its object is active the car has a
/// vehicle in the physics world (made when the object wakes or the controller is enabled); the
/// vehicle's chassis stands in for the BoxCollider (PhysicsSystem::AttachVehicle), so trigger volumes
/// see the car's BoxCollider and the object's transform follows the chassis after every step.
///
/// Each physics step, while enabled, it reads `controls` (or, when that is absent, the scene's first
/// DriveControls) and drives. It holds completely still while the RigidBody's constraints are
/// FreezeAll, and while the controller is disabled; unfrozen and enabled it drives again. The chassis
/// box is the BoxCollider's size times the object's scale, or `chassisSize` without one.
/// Limitation: an object deactivated and activated again while the controller is disabled has no
/// vehicle until the controller is enabled.
class CarController : public Component, public ToneSource {
public:
    FD_COMPONENT(CarController)
    static void Describe(TypeInfo<CarController>& t);

    // ---- engine sound: pitch and volume run from min (standing) to max (at topSpeedKmh)
    float minPitch = 0.7f;
    float maxPitch = 1.8f;
    float minVolume = 0.3f;
    float maxVolume = 1.0f;
    float topSpeedKmh = 120.0f;  ///< where the sound reaches its max. [Limit: > 0]

    // ---- the car
    Ref<DriveControls> controls;
    glm::vec3 chassisSize{1.8f, 0.8f, 4.0f};  ///< full size, m, when the object has no BoxCollider
    float mass = 1200.0f;                     ///< kg
    float wheelRadius = 0.35f;                ///< m
    float suspensionRestLength = 0.3f;        ///< m
    float maxEngineForce = 5000.0f;           ///< N at full throttle
    float maxBrakeForce = 10000.0f;           ///< N at full brake
    float maxSteerAngle = 35.0f;              ///< degrees at full steering

    /// Forward speed, km/h (negative reversing); 0 without a vehicle.
    float SpeedKmh() const { return mSpeedKmh; }
    /// The engine sound for the client, updated each frame (also written to an AudioSource on the car).
    float EnginePitch() const { return mPitch; }
    float EngineVolume() const { return mVolume; }
    bool Sounding() const override { return IsActiveAndEnabled(); }
    float TonePitch() const override { return mPitch; }
    float ToneVolume() const override { return mVolume; }
    /// What the car was last told; zero while frozen or disabled.
    const DriveInput& LastInput() const { return mInput; }
    bool IsFrozen() const { return mFrozen; }
    VehicleId Vehicle() const { return mVehicle; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void EnsureVehicle();
    void DropVehicle(bool restoreCollider);
    void Apply(bool frozen, const DriveInput& input);
    DriveControls* FindControls();

    VehicleId mVehicle;
    DriveInput mInput;
    bool mFrozen = false;
    float mSpeedKmh = 0.0f;
    float mPitch = 0.0f;
    float mVolume = 0.0f;
};

}  // namespace fd
