// The raycast car on a flat floor: it rests on its wheels, drives forward, steers, brakes, and holds
// completely still while frozen.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestWorld.h"

namespace fd::test {
namespace {

// Each test starts with a four-wheeled car that was placed above a wide floor and stepped for one
// second, so movement is measured from a settled pose. Drive sets the input once and then steps
// the world, and the pose and speed read afterwards are the result. The limits are loose bounds on
// distance, heading and speed, not exact values, so moderate tuning of the car does not break
// them.
class Vehicles : public PhysicsTestWorld {
protected:
    VehicleId car;

    void SetUp() override {
        Floor(0.0f, 100.0f);
        VehicleDesc d;
        d.wheels = VehicleDesc::FourWheels(d.chassisHalfExtents);
        d.position = {0, 1.2f, 0};
        d.userData = 99;
        car = world.CreateVehicle(d);
        ASSERT_FALSE(car.IsNull());
        StepFor(1.0f);  // settle on the suspension
    }
    void Drive(float throttle, float steering, float brake, float seconds) {
        // VehicleInput takes brake before steering, the reverse of this method's order:
        // Drive(0.6f, 1.0f, 0.0f, 3.0f) sends {0.6, 0, 1} and then runs 150 steps of 0.02 s.
        world.SetVehicleInput(car, VehicleInput{throttle, brake, steering});
        StepFor(seconds);
    }
    // The result is dereferenced unchecked, so this needs a live car; the removal test calls
    // GetVehiclePose itself.
    Pose CarPose() const { return *world.GetVehiclePose(car); }
    /// Heading in degrees about +Y, 0 along +Z, positive toward +X.
    float Heading() const {
        // A forward vector of (1, 0, 0) gives 90 degrees and (0, 0, 1) gives 0. The angle wraps at
        // 180, so a longer turn would flip its sign.
        glm::vec3 forward = CarPose().rotation * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
};

TEST_F(Vehicles, RestsOnItsWheelsAtRest) {
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(world.IsWheelOnGround(car, i)) << "wheel " << i;
    Pose rest = CarPose();
    StepFor(1.0f);
    EXPECT_LT(glm::length(CarPose().position - rest.position), 0.01f);
    // Chassis floor well above the ground, wheels touching it.
    EXPECT_GT(rest.position.y - 0.4f, 0.3f);
    // The floor's top is at y = 0, so the wheel's y is its centre's height above the ground.
    Pose wheel = *world.GetWheelPose(car, 0);
    EXPECT_NEAR(wheel.position.y, 0.35f, 0.02f);
    EXPECT_EQ(world.GetUserData(world.VehicleChassis(car)), 99u);
}

TEST_F(Vehicles, DrivesForwardUnderThrottle) {
    glm::vec3 start = CarPose().position;
    Drive(1.0f, 0.0f, 0.0f, 3.0f);
    glm::vec3 moved = CarPose().position - start;
    EXPECT_GT(moved.z, 8.0f);
    EXPECT_LT(std::abs(moved.x), 0.3f);
    EXPECT_GT(world.VehicleSpeedKmh(car), 30.0f);
    EXPECT_LT(std::abs(Heading()), 2.0f);
}

TEST_F(Vehicles, ReversesUnderNegativeThrottle) {
    glm::vec3 start = CarPose().position;
    Drive(-1.0f, 0.0f, 0.0f, 2.0f);
    EXPECT_LT(CarPose().position.z - start.z, -3.0f);
    EXPECT_LT(world.VehicleSpeedKmh(car), -10.0f);
}

class VehicleSteering : public Vehicles, public ::testing::WithParamInterface<float> {};

TEST_P(VehicleSteering, TurnsTowardTheSteeringSide) {
    const float steer = GetParam();
    glm::vec3 start = CarPose().position;
    Drive(0.6f, steer, 0.0f, 3.0f);
    glm::vec3 moved = CarPose().position - start;
    // Multiplying by the steering sign lets one bound serve both sides: with steer -1, an x
    // movement of -3 counts as 3.
    EXPECT_GT(moved.x * steer, 2.0f) << "x moved " << moved.x;
    EXPECT_GT(Heading() * steer, 30.0f) << "heading " << Heading();
    // The y of the car's up vector is the cosine of its tilt, so 0.9 allows about 26 degrees.
    EXPECT_GT((CarPose().rotation * glm::vec3(0, 1, 0)).y, 0.9f) << "the car rolled over";
}

INSTANTIATE_TEST_SUITE_P(Table, VehicleSteering, ::testing::Values(1.0f, -1.0f),
                         [](const auto& p) { return p.param > 0 ? "Right" : "Left"; });

TEST_F(Vehicles, BrakesToAStop) {
    Drive(1.0f, 0.0f, 0.0f, 3.0f);
    // Without real speed first, the stop below would prove nothing.
    ASSERT_GT(world.VehicleSpeedKmh(car), 30.0f);
    Drive(0.0f, 0.0f, 1.0f, 3.0f);
    EXPECT_LT(std::abs(world.VehicleSpeedKmh(car)), 1.0f);
    glm::vec3 stopped = CarPose().position;
    StepFor(1.0f);
    EXPECT_LT(glm::length(CarPose().position - stopped), 0.05f);
}

TEST_F(Vehicles, FrozenHoldsStillUnderThrottleAndUnfrozenDrivesAgain) {
    world.SetVehicleFrozen(car, true);
    EXPECT_TRUE(world.IsVehicleFrozen(car));
    glm::vec3 held = CarPose().position;
    Drive(1.0f, 1.0f, 0.0f, 3.0f);
    EXPECT_LT(glm::length(CarPose().position - held), 0.01f);
    EXPECT_NEAR(world.VehicleSpeedKmh(car), 0.0f, 0.1f);
    world.SetVehicleFrozen(car, false);
    Drive(1.0f, 0.0f, 0.0f, 2.0f);
    EXPECT_GT(glm::length(CarPose().position - held), 2.0f);
}

TEST_F(Vehicles, RemovingTheCarRemovesItsChassisAndStalesItsId) {
    // The chassis id is fetched first because the car's id no longer resolves after removal.
    BodyId chassis = world.VehicleChassis(car);
    EXPECT_TRUE(world.RemoveVehicle(car));
    EXPECT_FALSE(world.IsValid(chassis));
    EXPECT_FALSE(world.SetVehicleInput(car, VehicleInput{1, 0, 0}));
    EXPECT_FALSE(world.GetVehiclePose(car));
    StepOnce();  // the world steps without the removed action
    EXPECT_TRUE(world.CreateVehicle(VehicleDesc{}).IsNull()) << "a car needs wheels";
}

}  // namespace
}  // namespace fd::test
