// The drivable car: a raycast vehicle on the physics world, driven from the driving canvas, with an
// engine sound whose pitch and volume follow the speed.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "packages/vehicle/DriveControls.h"

namespace fd {

class TextLabel;

/// On the car object, beside its RigidBody and BoxCollider. While its object is active the car has a
/// vehicle in the physics world (made when the object wakes or the controller is enabled); the
/// vehicle's chassis stands in for the BoxCollider (PhysicsSystem::AttachVehicle), so trigger volumes
/// see the car's BoxCollider and the object's transform follows the chassis after every step.
///
/// Each physics step, while enabled, it reads `controls` (or, when that is absent, the scene's first
/// DriveControls) and drives. It holds completely still while the RigidBody's constraints are
/// FreezeAll, and while the controller is disabled; unfrozen and enabled it drives again. The chassis
/// box is the BoxCollider's size times the object's scale, or `chassisSize` without one.
///
/// The pedals as a driver expects them: the throttle against the way the car rolls brakes it first
/// (forward while rolling back, reverse while rolling on), the brake held at a standstill for
/// `reverseDelay` seconds reverses, up to `maxReverseKmh`, until it is let go; with no pedal the
/// engine holds the car back and it rolls to a stop (VehicleDesc::engineBraking).
///
/// Put back on the road: a car that lies on its side or roof, or has no wheel on the ground, for
/// `resetAfterSeconds` while driven, or falls below `resetBelowY`, is placed where it last stood on
/// all four wheels `safeDelay` seconds or more before (upright, at rest); `ResetCar` does the same at
/// once, for a button. Each reset is logged ("car put back on the road").
/// Limitation: an object deactivated and activated again while the controller is disabled has no
/// vehicle until the controller is enabled.
class CarController : public Component {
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
    float maxReverseKmh = 20.0f;              ///< reversing is held below this. [Limit: > 0]
    float reverseDelay = 0.3f;                ///< s of brake at a standstill before it reverses
    float resetAfterSeconds = 3.0f;           ///< s upset (see the class comment) before a reset
    float resetBelowY = -5.0f;                ///< m; below this the car has left the world
    float safeDelay = 1.0f;                   ///< s; a reset goes back to a pose at least this old

    /// The speedometer on the driving canvas: "N km/h" (rounded, never negative), written when the
    /// shown number changes. Optional.
    Ref<TextLabel> speedometer;

    /// Puts the car back where it last stood well (see the class comment); the staged pose when it has
    /// not stood well since it was switched on. Does nothing without a vehicle or while frozen.
    void ResetCar();

    /// Forward speed, km/h (negative reversing); 0 without a vehicle.
    float SpeedKmh() const { return mSpeedKmh; }
    /// The engine sound, updated each frame and written to the car's AudioSource, whose looping clip
    /// the controller plays while it is enabled.
    float EnginePitch() const { return mPitch; }
    float EngineVolume() const { return mVolume; }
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
    VehicleInput Pedals(const DriveInput& input, float speedMs, float dt);
    void WatchUpset(float dt);
    void ShowSpeed();

    VehicleId mVehicle;
    DriveInput mInput;
    bool mFrozen = false;
    float mSpeedKmh = 0.0f;
    float mPitch = 0.0f;
    float mVolume = 0.0f;
    // pedals
    float mBrakeStill = 0.0f;  // s the brake has been held at a standstill
    bool mBrakeReverses = false;
    // putting back on the road
    struct SafePose {
        glm::vec3 position{0.0f};
        float yawDeg = 0.0f;
        double time = 0.0;
    };
    std::optional<SafePose> mSafe;    // old enough to go back to
    std::optional<SafePose> mRecent;  // the newest good pose, not yet old enough
    float mUpset = 0.0f;
    int mShownKmh = -1;
};

}  // namespace fd
