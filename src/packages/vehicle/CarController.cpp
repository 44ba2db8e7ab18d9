// The car controller: owns the car's vehicle while its object is active, feeds it the driving
// controls each step and freezes it when told to stand still.
#include "packages/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/TextLabel.h"

namespace fd {

void CarController::Describe(TypeInfo<CarController>& t) {
    FD_FIELD(t, minPitch);
    FD_FIELD(t, maxPitch);
    FD_FIELD(t, minVolume);
    FD_FIELD(t, maxVolume);
    FD_FIELD(t, topSpeedKmh);
    FD_FIELD(t, controls);
    FD_FIELD(t, chassisSize);
    FD_FIELD(t, mass);
    FD_FIELD(t, wheelRadius);
    FD_FIELD(t, suspensionRestLength);
    FD_FIELD(t, maxEngineForce);
    FD_FIELD(t, maxBrakeForce);
    FD_FIELD(t, maxSteerAngle);
    FD_FIELD(t, maxReverseKmh);
    FD_FIELD(t, reverseDelay);
    FD_FIELD(t, resetAfterSeconds);
    FD_FIELD(t, resetBelowY);
    FD_FIELD(t, safeDelay);
    FD_FIELD(t, speedometer);
    FD_OP(t, ResetCar);
}

namespace {

// Slower than this, m/s, the car counts as standing: the brake may turn into reverse, and the throttle
// against the way it rolls no longer needs to brake first.
constexpr float cStandstill = 0.5f;
// Tilted further than this (the chassis' up axis this low) the car lies on its side or roof; upright
// within this it stands well enough to come back to.
constexpr float cOnItsSide = 0.5f;
constexpr float cUpright = 0.95f;
// A reset drops the car from this high over the pose it comes back to, so its wheels are not in the ground.
constexpr float cResetLift = 0.1f;

float YawOf(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

void CarController::Awake() {
    // A car that starts with its controller off still stands on its wheels, frozen, rather than
    // leaving its box collider to drop as a plain crate.
    if (!IsEnabled()) {
        EnsureVehicle();
        Apply(true, {});
    }
}

void CarController::OnEnable() {
    EnsureVehicle();
    RigidBody* rb = GetComponent<RigidBody>();
    Apply(rb && rb->constraints == BodyConstraints::FreezeAll, {});
    // The engine runs while the car is driven: a looping clip on the car's audio source, its pitch and
    // volume following the speed from Update on.
    if (AudioSource* sound = GetComponent<AudioSource>(); sound && sound->clip && sound->loop && !sound->IsPlaying())
        sound->Play();
}

void CarController::OnDisable() {
    if (AudioSource* sound = GetComponent<AudioSource>(); sound && sound->loop) sound->Stop();
    const bool objectActive = Object().ActiveInHierarchy();
    if (!IsEnabled() && objectActive) {
        // Switched off on a live car (the player got out): it stays, held still.
        Apply(true, {});
        mSpeedKmh = 0.0f;
        Update();  // the sound follows the range the game just wrote (silenced before disabling)
    } else {
        // Deactivated (restore: the collider is inactive too, so it gets no body) or being destroyed
        // (still enabled and active while its components are switched off): the car goes.
        DropVehicle(/*restoreCollider=*/!objectActive);
    }
}

void CarController::OnDestroy() {
    DropVehicle(false);
}

void CarController::EnsureVehicle() {
    if (!mVehicle.IsNull()) return;
    PhysicsSystem* physics = PhysicsSystem::Of(GetWorld());
    if (!physics) return;
    VehicleDesc d;
    glm::vec3 size = chassisSize;
    if (const BoxCollider* box = GetComponent<BoxCollider>(); box && !box->IsTrigger())
        size = box->Size() * glm::abs(GetTransform().LossyScale());
    d.chassisHalfExtents = glm::max(0.5f * size, glm::vec3(0.05f));
    d.mass = mass;
    d.wheels = VehicleDesc::FourWheels(d.chassisHalfExtents, wheelRadius, suspensionRestLength);
    d.maxEngineForce = maxEngineForce;
    d.maxBrakeForce = maxBrakeForce;
    d.maxSteerDeg = maxSteerAngle;
    mVehicle = physics->AttachVehicle(*this, d);
    mFrozen = false;
    // Until it has stood well somewhere, a reset takes it back to where it was staged.
    mSafe = SafePose{GetTransform().Position(), YawOf(GetTransform().Rotation()), GetWorld().GetTime().time};
    mRecent.reset();
    mUpset = 0.0f;
    if (mVehicle.IsNull())
        GetWorld().GetLog().Error(Object().Path() + " CarController: the vehicle was refused (mass " +
                                  std::to_string(mass) + ", wheel radius " + std::to_string(wheelRadius) +
                                  ")");
}

void CarController::DropVehicle(bool restoreCollider) {
    if (mVehicle.IsNull()) return;
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetWorld()))
        physics->DetachVehicle(*this, restoreCollider);
    mVehicle = {};
    mSpeedKmh = 0.0f;
}

void CarController::Apply(bool frozen, const DriveInput& input) {
    mInput = frozen ? DriveInput{} : input;
    PhysicsSystem* physics = PhysicsSystem::Of(GetWorld());
    if (!physics || mVehicle.IsNull()) return;
    PhysicsWorld& bullet = physics->Bullet();
    if (frozen != mFrozen || frozen != bullet.IsVehicleFrozen(mVehicle))
        bullet.SetVehicleFrozen(mVehicle, frozen);
    mFrozen = frozen;
    const float dt = GetWorld().GetTime().fixedDeltaTime;
    bullet.SetVehicleInput(mVehicle, Pedals(mInput, bullet.VehicleSpeedKmh(mVehicle) / 3.6f, dt));
}

VehicleInput CarController::Pedals(const DriveInput& input, float speedMs, float dt) {
    VehicleInput out{input.throttle, input.brake, input.steer};
    const bool standing = std::abs(speedMs) < cStandstill;
    if (input.brake <= 0.0f) {
        mBrakeStill = 0.0f;
        mBrakeReverses = false;
    } else if (mBrakeReverses) {
        out.throttle = -input.brake;
        out.brake = 0.0f;
    } else {
        // A brake held on after the car has stopped reverses it, once it has been held there a moment.
        mBrakeStill = standing ? mBrakeStill + dt : 0.0f;
        mBrakeReverses = mBrakeStill >= reverseDelay;
    }
    if (out.brake <= 0.0f && !standing && out.throttle * speedMs < 0.0f) {
        // The throttle against the way the car rolls: stop it first, rather than spin the wheels.
        out.brake = std::abs(out.throttle);
        out.throttle = 0.0f;
    }
    if (out.throttle < 0.0f && speedMs * 3.6f <= -maxReverseKmh) out.throttle = 0.0f;
    return out;
}

void CarController::ResetCar() {
    PhysicsSystem* physics = PhysicsSystem::Of(GetWorld());
    if (!physics || mVehicle.IsNull() || mFrozen || !mSafe) return;
    // Placing the car's transform teleports the chassis at rest (PhysicsSystem::PushVehiclePose).
    GetTransform().SetPosition(mSafe->position + glm::vec3(0, cResetLift, 0));
    GetTransform().SetEulerAngles({0.0f, mSafe->yawDeg, 0.0f});
    mRecent.reset();
    mUpset = 0.0f;
    mBrakeStill = 0.0f;
    mBrakeReverses = false;
    GetWorld().GetLog().Info(Object().Path() + " CarController: car put back on the road");
}

void CarController::WatchUpset(float dt) {
    PhysicsSystem* physics = PhysicsSystem::Of(GetWorld());
    if (!physics || mVehicle.IsNull() || mFrozen) return;
    const PhysicsWorld& bullet = physics->Bullet();
    const std::optional<Pose> pose = bullet.GetVehiclePose(mVehicle);
    if (!pose) return;
    if (pose->position.y < resetBelowY) {
        ResetCar();
        return;
    }
    std::size_t onGround = 0;
    const std::size_t wheels = bullet.VehicleWheelCount(mVehicle);
    for (std::size_t i = 0; i < wheels; ++i) onGround += bullet.IsWheelOnGround(mVehicle, i) ? 1 : 0;
    const float up = (pose->rotation * glm::vec3(0, 1, 0)).y;
    const double now = GetWorld().GetTime().time;
    if (up > cUpright && wheels > 0 && onGround == wheels) {
        const SafePose here{pose->position, YawOf(pose->rotation), now};
        if (!mRecent) mRecent = here;
        if (now - mRecent->time >= safeDelay) {
            mSafe = mRecent;
            mRecent = here;
        }
    }
    const bool upset = up < cOnItsSide || onGround == 0;
    mUpset = upset ? mUpset + dt : 0.0f;
    if (mUpset >= resetAfterSeconds) ResetCar();
}

void CarController::ShowSpeed() {
    if (!speedometer) return;
    const int kmh = static_cast<int>(std::lround(std::abs(mSpeedKmh)));
    if (kmh == mShownKmh) return;
    mShownKmh = kmh;
    speedometer->SetText(std::to_string(kmh) + " km/h");
}

DriveControls* CarController::FindControls() {
    if (controls) return controls.Get();
    return GetWorld().FindObjectOfType<DriveControls>(/*includeInactive=*/true);
}

void CarController::FixedUpdate() {
    EnsureVehicle();
    RigidBody* rb = GetComponent<RigidBody>();
    const bool frozen = rb && rb->constraints == BodyConstraints::FreezeAll;
    const DriveControls* source = FindControls();
    Apply(frozen, source ? source->Read() : DriveInput{});
    WatchUpset(GetWorld().GetTime().fixedDeltaTime);
}

void CarController::Update() {
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetWorld()); physics && !mVehicle.IsNull())
        mSpeedKmh = physics->Bullet().VehicleSpeedKmh(mVehicle);
    const float top = topSpeedKmh > 0.0f ? topSpeedKmh : 1.0f;
    const float fraction = std::clamp(std::abs(mSpeedKmh) / top, 0.0f, 1.0f);
    mPitch = minPitch + (maxPitch - minPitch) * fraction;
    mVolume = minVolume + (maxVolume - minVolume) * fraction;
    if (AudioSource* sound = GetComponent<AudioSource>()) {
        sound->pitch = mPitch;
        sound->volume = mVolume;
    }
    ShowSpeed();
}

}  // namespace fd
