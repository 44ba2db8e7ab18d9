// Raycast car: Bullet's btRaycastVehicle with our own wheel raycaster (it must not see the chassis or
// triggers) and inputs turned into forces in newtons, so tuning reads in physical units.
#include "engine/physics/RaycastVehicle.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/physics/BulletMath.h"

namespace fd {

namespace {

// Wheel rays start at the chassis floor, so they would hit the chassis itself; triggers are not ground.
class WheelRaycaster : public btVehicleRaycaster {
public:
    // Keeps references only, so the world and the chassis must outlive the raycaster.
    WheelRaycaster(btDynamicsWorld& world, const btRigidBody& chassis) : mWorld(world), mChassis(chassis) {}

    // Leaves `result` untouched and returns null when the segment meets nothing; otherwise fills
    // it from the nearest accepted hit.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject* chassis)
                : ClosestRayResultCallback(a, b), mChassis(chassis) {}
            // Replaces Bullet's group and mask test rather than adding to it, so collision filter
            // groups have no say in what a wheel can stand on.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return object != mChassis && object->hasContactResponse();
            }
            const btCollisionObject* mChassis;
        } callback(from, to, &mChassis);
        mWorld.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        // Bullet turns this fraction back into a spring length: with rest length 0.3 and radius
        // 0.35 the ray is 0.65 long, so 0.8 gives 0.52 - 0.35 = 0.17.
        result.m_distFraction = callback.m_closestHitFraction;
        // The vehicle only needs a non-null ground; it treats every ground as fixed.
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    btDynamicsWorld& mWorld;
    const btRigidBody& mChassis;
};

int CountIf(const std::vector<WheelDesc>& wheels, bool WheelDesc::*field) {
    return static_cast<int>(
        std::count_if(wheels.begin(), wheels.end(), [&](const WheelDesc& w) { return w.*field; }));
}

}  // namespace

// Wheels come front pair first, -X before +X: the front pair steers, the rear pair drives, all
// four brake. Half extents (0.9, 0.5, 2) put them at x = ±0.9, y = -0.5, z = ±1.4.
std::vector<WheelDesc> VehicleDesc::FourWheels(glm::vec3 chassisHalfExtents, float wheelRadius,
                                               float suspensionRestLength) {
    const glm::vec3& h = chassisHalfExtents;
    std::vector<WheelDesc> wheels;
    for (float z : {0.7f * h.z, -0.7f * h.z}) {
        for (float x : {-h.x, h.x}) {
            WheelDesc w;
            w.connectionPoint = glm::vec3(x, -h.y, z);
            w.radius = wheelRadius;
            w.suspensionRestLength = suspensionRestLength;
            w.steered = z > 0.0f;
            w.driven = z < 0.0f;
            w.braked = true;
            wheels.push_back(w);
        }
    }
    return wheels;
}

RaycastVehicle::RaycastVehicle(btDynamicsWorld& world, btRigidBody& chassis, const VehicleDesc& desc)
    : mWorld(world), mChassis(chassis), mDesc(desc) {
    mRaycaster = std::make_unique<WheelRaycaster>(world, chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = desc.suspensionStiffness;
    tuning.m_suspensionCompression = desc.suspensionCompression;
    // Bullet's "damping" is the rebound side only; compression has its own value above.
    tuning.m_suspensionDamping = desc.suspensionRelaxation;
    tuning.m_frictionSlip = desc.frictionSlip;
    // Room for twice the car's weight on any one wheel, so landing hard is not clipped.
    tuning.m_maxSuspensionForce = desc.mass * 9.81f * 2.0f;
    // The vehicle keeps a raw pointer to the raycaster, which therefore has to be created first
    // and live as long.
    mVehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, mRaycaster.get());
    mVehicle->setCoordinateSystem(0, 1, 2);
    // The axle along -X makes Bullet's forward (surface normal x axle) come out as +Z.
    const btVector3 down(0, -1, 0);
    // Worked out on flat ground: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1).
    const btVector3 axle(-1, 0, 0);
    for (const WheelDesc& w : desc.wheels) {
        // Travel equal to the rest length lets the spring range from 0 to twice that length: 0.3 m
        // becomes 30 cm, so 0 to 0.6 m. Set before addWheel, which copies the tuning into the
        // wheel.
        tuning.m_maxSuspensionTravelCm = w.suspensionRestLength * 100.0f;
        btWheelInfo& info = mVehicle->addWheel(ToBt(w.connectionPoint), down, axle, w.suspensionRestLength,
                                               w.radius, tuning, w.steered);
        info.m_rollInfluence = desc.rollInfluence;
    }
    // Wheel impulses do not wake a sleeping body, so a parked car that fell asleep would ignore
    // the throttle.
    mChassis.setActivationState(DISABLE_DEACTIVATION);
}

RaycastVehicle::~RaycastVehicle() {
    // The world holds a raw pointer to the action, so it must be taken out before mVehicle is
    // freed; the world must still exist here.
    RemoveFromWorld();
}

void RaycastVehicle::AddToWorld() {
    // Bullet does not reject duplicates: an action added twice would be updated twice per step.
    if (mInWorld) return;
    mWorld.addAction(mVehicle.get());
    mInWorld = true;
}

void RaycastVehicle::RemoveFromWorld() {
    if (!mInWorld) return;
    mWorld.removeAction(mVehicle.get());
    mInWorld = false;
}

// Only stores the clamped values; they reach the wheels in PrepareStep and hold until the next
// call.
void RaycastVehicle::SetInput(const VehicleInput& input) {
    mInput.throttle = std::clamp(input.throttle, -1.0f, 1.0f);
    mInput.brake = std::clamp(input.brake, 0.0f, 1.0f);
    mInput.steering = std::clamp(input.steering, -1.0f, 1.0f);
}

// Zero factors stop forces and impulses from moving the chassis. Unfreezing sets every axis back
// to 1, whatever the factors were before.
void RaycastVehicle::SetFrozen(bool frozen) {
    mFrozen = frozen;
    const btVector3 factor = frozen ? btVector3(0, 0, 0) : btVector3(1, 1, 1);
    mChassis.setLinearFactor(factor);
    mChassis.setAngularFactor(factor);
    if (frozen) {
        mChassis.setLinearVelocity(btVector3(0, 0, 0));
        mChassis.setAngularVelocity(btVector3(0, 0, 0));
        // Force gathered earlier was scaled by the old factors, so zeroing them does not cancel
        // it.
        mChassis.clearForces();
    }
    mChassis.activate(true);
}

// Call before each world step with that step's `dt`, because the brake impulse is scaled by it.
void RaycastVehicle::PrepareStep(float dt) {
    // At least 1, so a car with no driven or braked wheels never divides by zero.
    const int driven = std::max(CountIf(mDesc.wheels, &WheelDesc::driven), 1);
    const int braked = std::max(CountIf(mDesc.wheels, &WheelDesc::braked), 1);
    const float steer = glm::radians(mDesc.maxSteerDeg) * mInput.steering;
    // Even a light touch of the brake cuts the engine completely, and any non-zero throttle ends
    // coasting.
    const bool braking = mInput.brake > 0.0f;
    const bool coasting = !braking && mInput.throttle == 0.0f;
    for (std::size_t i = 0; i < mDesc.wheels.size(); ++i) {
        const WheelDesc& w = mDesc.wheels[i];
        const int index = static_cast<int>(i);
        mVehicle->setSteeringValue(w.steered ? steer : 0.0f, index);
        // Bullet ignores the brake on a wheel that has engine force, so braking cuts the throttle.
        float engine =
            (!braking && w.driven && !mFrozen) ? mDesc.maxEngineForce * mInput.throttle / driven : 0.0f;
        // Written even when zero, since Bullet keeps the last value and a released throttle would
        // go on pushing.
        mVehicle->applyEngineForce(engine, index);
        // Bullet's brake is the largest impulse per step that may stop the wheel rolling.
        float brakeForce = 0.0f;
        // The total is shared out: 6000 N at half brake over four braked wheels is 750 N each, or
        // 15 N·s for a 0.02 s step. Coasting drag is split over all wheels instead, braked or not.
        if (braking && w.braked) brakeForce = mDesc.maxBrakeForce * mInput.brake / braked;
        if (coasting)
            brakeForce =
                (mDesc.rollingResistance + mDesc.engineBraking) / static_cast<float>(mDesc.wheels.size());
        mVehicle->setBrake(brakeForce * dt, index);
    }
}

float RaycastVehicle::SpeedKmh() const {
    // Bullet refreshes this value while updating the vehicle in a step, so it does not follow a
    // velocity change made between steps.
    return mVehicle->getCurrentSpeedKmHour();
}

std::size_t RaycastVehicle::WheelCount() const {
    return mDesc.wheels.size();
}

std::optional<Pose> RaycastVehicle::WheelPose(std::size_t wheel) const {
    if (wheel >= mDesc.wheels.size()) return std::nullopt;
    const int index = static_cast<int>(wheel);
    // `false` uses the chassis' current pose, not the interpolated one from its motion state.
    mVehicle->updateWheelTransform(index, false);
    const btWheelInfo& info = mVehicle->getWheelInfo(index);
    Pose pose;
    pose.position = ToGlm(info.m_worldTransform.getOrigin());
    // The product applies right to left: spin about the axle, then steering about the chassis' up
    // axis, then the chassis' own turn. Swapping the first two would make the steering axis roll
    // with the wheel.
    const glm::quat chassis = ToGlm(mChassis.getWorldTransform().getRotation());
    pose.rotation = chassis * glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0)) *
                    glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
    return pose;
}

bool RaycastVehicle::WheelOnGround(std::size_t wheel) const {
    if (wheel >= mDesc.wheels.size()) return false;
    return mVehicle->getWheelInfo(static_cast<int>(wheel)).m_raycastInfo.m_isInContact;
}

}  // namespace fd
