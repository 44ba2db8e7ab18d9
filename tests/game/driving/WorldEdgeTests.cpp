// The day's world keeps the car in: driven flat out at any of its edges, from the road or across the
// grass, the car is stopped by the hedge round the ground or the rail beside the road, and stays on
// the ground, upright enough to drive on.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DriveControls.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

struct EdgeRun {
    const char* name;
    glm::vec3 start;  // the car's origin, on its wheels
    float yawDeg;     // 0 drives north (+Z), 90 east (+X)
};

// The ground spans x -35..185, z -38..38; the road runs east-west at z -30..-24.
const EdgeRun cEdges[] = {
    {"SouthAcrossTheRoad", {40.0f, 0.6f, -20.0f}, 180.0f},
    {"SouthPastTheRoadsEnd", {-32.0f, 0.6f, -20.0f}, 180.0f},
    {"WestAlongTheRoad", {0.0f, 0.6f, -27.0f}, -90.0f},
    {"EastAlongTheRoad", {150.0f, 0.6f, -27.0f}, 90.0f},
    {"NorthBehindTheHouse", {0.0f, 0.6f, 15.0f}, 0.0f},
    {"NorthOverThePark", {145.0f, 0.6f, 25.0f}, 0.0f},
    {"WestBesideTheHouse", {-15.0f, 0.6f, 0.0f}, -90.0f},
    {"EastPastThePark", {176.0f, 0.6f, 0.0f}, 90.0f},
    {"SouthEastCorner", {170.0f, 0.6f, -20.0f}, 135.0f},
};

class WorldEdge : public ::testing::TestWithParam<EdgeRun> {};

TEST_P(WorldEdge, TheCarDrivenFlatOutAtItStaysInTheWorld) {
    const EdgeRun& run = GetParam();
    GameFixture f;
    f.dt = 0.02f;
    f.StartLevel(5);
    f.Step();
    SceneObject& car = f.Obj("Car");
    car.SetActive(true);
    f.Comp<CarController>("Car").SetEnabled(true);
    f.Comp<RigidBody>("Car").constraints = BodyConstraints::None;
    f.Comp<Canvas>("DriveCanvas").SetEnabled(true);
    car.GetTransform().SetPosition(run.start);
    car.GetTransform().SetEulerAngles({0.0f, run.yawDeg, 0.0f});
    f.Step();
    f.Comp<DriveControls>("DriveCanvas").Throttle(100);
    float lowest = 100.0f;
    for (int i = 0; i < 600; ++i) {  // 12 s: long enough to reach any edge from these starts
        f.Step();
        lowest = std::min(lowest, car.GetTransform().Position().y);
    }
    const glm::vec3 at = car.GetTransform().Position();
    EXPECT_GT(at.x, -35.0f);
    EXPECT_LT(at.x, 185.0f);
    EXPECT_GT(at.z, -38.0f);
    EXPECT_LT(at.z, 38.0f);
    EXPECT_GT(lowest, 0.0f) << "the car went below the ground";
    EXPECT_LT(std::abs(f.Comp<CarController>("Car").SpeedKmh()), 15.0f) << "still driving on: no wall met";
}

INSTANTIATE_TEST_SUITE_P(Edges, WorldEdge, ::testing::ValuesIn(cEdges),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fd::test
