// The car controller: owns the car's vehicle while its object is active, feeds it the driving
// controls each step and freezes it when told to stand still.
#include "packages/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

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
}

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
    bullet.SetVehicleInput(mVehicle, VehicleInput{mInput.throttle, mInput.brake, mInput.steer});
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
}

}  // namespace fd
