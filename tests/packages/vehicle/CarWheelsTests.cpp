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

TEST(CarWheels, RollForwardAsFarAsTheCarGoesAndBackwardsWhenItReverses) {
    WheelsFixture f;
    EXPECT_NEAR(f.wheels->Roll(), 0.0f, 0.01f);  // standing: no roll
    f.drive->throttle = 1.0f;
    const float startZ = f.carObject->GetTransform().Position().z;
    f.StepSeconds(0.5);
    const float went = f.carObject->GetTransform().Position().z - startZ;
    ASSERT_GT(went, 0.05f);
    ASSERT_LT(went, 0.5f);  // well under a quarter turn, so the roll does not wrap
    // a wheel of radius r turns by the distance over r
    EXPECT_NEAR(f.wheels->Roll(), went / f.car->wheelRadius, 0.15f * went / f.car->wheelRadius);
    for (const char* wheel : {"SteerFL/WheelFL", "SteerFR/WheelFR", "WheelRL", "WheelRR"})
        EXPECT_GT(f.Top(wheel).z, 0.1f) << wheel << ": its top rolls forward";

    f.drive->throttle = 0.0f;
    f.drive->brake = 1.0f;
    f.StepSeconds(2.0);
    f.drive->brake = 0.0f;
    f.drive->throttle = -1.0f;
    const float before = f.Top("WheelRL").z;
    f.StepSeconds(0.3);
    EXPECT_LT(f.Top("WheelRL").z, before) << "reversing rolls the top back";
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
