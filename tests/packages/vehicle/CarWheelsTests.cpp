// The car model's wheels follow the car on real Bullet: they roll the way it goes, as far as it goes,
// and the front pair turns with the steering.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarWheels.h"
#include "packages/vehicle/DriveControls.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

/// A car on a floor, its model's nodes as the car model lays them out: a steering pivot over each
/// front wheel, the rear wheels straight under the model.
struct WheelsFixture : WorldFixture {
    DriveControls* drive = nullptr;
    SceneObject* carObject = nullptr;
    CarController* car = nullptr;
    CarWheels* wheels = nullptr;
    SceneObject* modelObject = nullptr;

    explicit WheelsFixture(bool frontWheels = true) {
        InstallEngineSystems(world);
        dt = 0.02f;
        SceneObject& floor = world.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({400, 1, 400});
        SceneObject& canvasObject = world.CreateObject("DriveCanvas");
        canvasObject.AddComponent<Canvas>();
        drive = &canvasObject.AddComponent<DriveControls>();

        carObject = &world.CreateObject("Car");
        carObject->SetActive(false);
        carObject->GetTransform().SetPosition({0, 1.2f, 0});
        carObject->AddComponent<RigidBody>().mass = 1200.0f;
        carObject->AddComponent<BoxCollider>().SetSize({1.8f, 0.8f, 4.0f});
        car = &carObject->AddComponent<CarController>();
        car->controls = drive;
        modelObject = &world.CreateObject("CarModel", &carObject->GetTransform());
        world.CreateObject("Body", &modelObject->GetTransform());
        if (frontWheels)
            for (const char* side : {"L", "R"}) {
                SceneObject& pivot = world.CreateObject(std::string("SteerF") + side, &modelObject->GetTransform());
                world.CreateObject(std::string("WheelF") + side, &pivot.GetTransform());
            }
        for (const char* side : {"L", "R"}) world.CreateObject(std::string("WheelR") + side, &modelObject->GetTransform());
        wheels = &carObject->AddComponent<CarWheels>();
        wheels->model = modelObject->GetTransform();
        carObject->SetActive(true);
        StepSeconds(1.0);  // settle on the suspension
    }
    Transform& Node(const std::string& path) { return *modelObject->GetTransform().Find(path); }
    /// Where a wheel's top point has gone, in the wheel's parent's axes (it starts straight up).
    glm::vec3 Top(const std::string& path) { return Node(path).LocalRotation() * glm::vec3(0, 1, 0); }
    /// Where a pivot's forward points, in the model's axes.
    glm::vec3 Ahead(const std::string& path) { return Node(path).LocalRotation() * glm::vec3(0, 0, 1); }
};

/// How far the wheels turned from `before` to `after` (radians, the shorter way round the circle).
float Turned(float before, float after) {
    const float d = std::remainder(after - before, 6.28318530718f);
    return d;
}

TEST(CarWheels, RollForwardAsFarAsTheCarGoesAndBackwardsWhenItReverses) {
    WheelsFixture f;
    float roll = f.wheels->Roll();
    float z = f.carObject->GetTransform().Position().z;
    f.drive->throttle = 1.0f;
    f.StepSeconds(0.5);
    float went = f.carObject->GetTransform().Position().z - z;
    ASSERT_GT(went, 0.05f);
    ASSERT_LT(went, 0.8f);  // under half a turn, so the shorter way round is the way it went
    // a wheel of radius r turns by the distance over r
    const float r = f.car->wheelRadius;
    EXPECT_NEAR(Turned(roll, f.wheels->Roll()), went / r, 0.15f * went / r);
    const glm::quat expected = glm::angleAxis(f.wheels->Roll(), glm::vec3(1, 0, 0));
    for (const char* wheel : {"SteerFL/WheelFL", "SteerFR/WheelFR", "WheelRL", "WheelRR"})
        EXPECT_LT(glm::length(f.Top(wheel) - expected * glm::vec3(0, 1, 0)), 1e-4f) << wheel << " rolls as the others";

    // brake to a standstill and let go (the brake held on there would reverse by itself)
    f.drive->throttle = 0.0f;
    f.drive->brake = 1.0f;
    for (int i = 0; i < 150 && std::abs(f.car->SpeedKmh()) > 0.5f; ++i) f.Step();
    ASSERT_NEAR(f.car->SpeedKmh(), 0.0f, 0.5f);
    f.drive->brake = 0.0f;
    f.drive->throttle = -1.0f;
    roll = f.wheels->Roll();
    z = f.carObject->GetTransform().Position().z;
    f.StepSeconds(0.5);
    went = f.carObject->GetTransform().Position().z - z;
    ASSERT_LT(went, -0.05f);
    EXPECT_NEAR(Turned(roll, f.wheels->Roll()), went / r, 0.15f * -went / r) << "reversing rolls them back";
}

TEST(CarWheels, TheFrontPivotsTurnWithTheSteeringAndStraightenWhenItLetsGo) {
    WheelsFixture f;
    f.drive->steer = 1.0f;
    f.Step();
    const float full = std::sin(glm::radians(f.car->maxSteerAngle));
    for (const char* pivot : {"SteerFL", "SteerFR"}) EXPECT_NEAR(f.Ahead(pivot).x, full, 1e-3f) << pivot;
    EXPECT_NEAR(f.Top("WheelRL").x, 0.0f, 1e-4f) << "the rear wheels do not steer";
    f.drive->steer = -0.5f;
    f.Step();
    EXPECT_NEAR(f.Ahead("SteerFL").x, std::sin(glm::radians(-0.5f * f.car->maxSteerAngle)), 1e-3f);
    f.car->SetEnabled(false);  // the car told nothing: the wheels straighten
    f.Step();
    EXPECT_NEAR(f.Ahead("SteerFR").x, 0.0f, 1e-4f);
}

TEST(CarWheels, AModelWithoutSomeNodesTurnsTheOthersAndNoModelTurnsNothing) {
    WheelsFixture f(false);  // no front wheels, no pivots
    f.drive->throttle = 1.0f;
    f.StepSeconds(0.3);
    EXPECT_GT(f.Top("WheelRR").z, 0.05f);
    f.wheels->model = Ref<Transform>();
    const glm::quat held = f.Node("WheelRR").LocalRotation();
    f.StepSeconds(0.3);
    EXPECT_EQ(f.Node("WheelRR").LocalRotation(), held);
}

}  // namespace
}  // namespace fd::test
