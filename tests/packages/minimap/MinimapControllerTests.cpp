// The minimap follows whichever transform the game hands it: camera above, marker on it.
#include <gtest/gtest.h>

#include <cmath>

#include "packages/minimap/MinimapController.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

// Checks the minimap in a small bare world: a test gives the controller a target, steps the world
// and reads back where the camera and marker were put. The player and the car stand at different
// positions and yaws, so a reading tells which of them is being followed. The constructor connects
// the camera and marker but leaves the target unset, so a test that expects movement must set one
// before it steps.
struct MapFixture : WorldFixture {
    SceneObject& player = world.CreateObject("Player");
    SceneObject& car = world.CreateObject("CarPlayer");
    SceneObject& mapCamera = world.CreateObject("MapCamera");
    SceneObject& marker = world.CreateObject("Marker");
    MinimapController* map = nullptr;

    MapFixture() {
        player.GetTransform().SetPosition({3, 0, 4});
        player.GetTransform().SetEulerAngles({0, 30, 0});
        car.GetTransform().SetPosition({-10, 0.6f, 25});
        car.GetTransform().SetEulerAngles({0, 200, 0});
        SceneObject& image = world.CreateObject("MiniMap");
        map = &image.AddComponent<MinimapController>();
        map->mapCamera = &mapCamera.GetTransform();
        map->marker = &marker.GetTransform();
        // Both heights are added to the target's own y. Over the car at y 0.6 the camera is
        // expected at 60.6, and later the marker at 20.6.
        map->cameraHeight = 60.0f;
        map->markerHeight = 20.0f;
    }
    glm::vec3 CameraAt() const { return mapCamera.GetTransform().Position(); }
    glm::vec3 MarkerAt() const { return marker.GetTransform().Position(); }
};

// Brings a difference of angles into -180 to 180, so that two readings of one heading compare
// equal: -160 against 200 differs by -360, which becomes 0.
float Wrap(float degrees) {
    return std::remainder(degrees, 360.0f);
}

TEST(MinimapController, FollowsThePlayerThenTheCarOnceSwitchedAndKeepsUpWithIt) {
    MapFixture f;
    f.map->target = &f.player.GetTransform();
    f.Step();
    EXPECT_LT(glm::distance(f.CameraAt(), glm::vec3(3, 60, 4)), 1e-4f);
    EXPECT_LT(glm::distance(f.MarkerAt(), glm::vec3(3, 20, 4)), 1e-4f);

    f.map->SetTarget(f.car.GetTransform());
    f.Step();
    EXPECT_LT(glm::distance(f.CameraAt(), glm::vec3(-10, 60.6f, 25)), 1e-4f);
    EXPECT_NEAR(Wrap(f.marker.GetTransform().EulerAngles().y - 200.0f), 0.0f, 0.1f);

    f.car.GetTransform().SetPosition({40, 0.6f, -5});
    f.player.GetTransform().SetPosition({100, 0, 100});  // no longer followed
    f.Step();
    EXPECT_LT(glm::distance(f.MarkerAt(), glm::vec3(40, 20.6f, -5)), 1e-4f);
    // Straight down at it.
    EXPECT_LT(glm::distance(f.mapCamera.GetTransform().Forward(), glm::vec3(0, -1, 0)), 1e-4f);
}

class MapTurning : public ::testing::TestWithParam<bool> {};

TEST_P(MapTurning, CameraTurnsWithTheTargetOnlyWhenAskedAndNothingMovesWithoutATarget) {
    MapFixture f;
    f.map->rotateWithTarget = GetParam();
    f.Step();  // no target yet
    // Exact equality holds because the camera still has its untouched starting position; no
    // arithmetic has been done on it.
    EXPECT_EQ(f.CameraAt(), glm::vec3(0.0f));
    f.map->target = &f.player.GetTransform();
    f.Step();
    const float yaw = f.mapCamera.GetTransform().EulerAngles().y;
    EXPECT_NEAR(Wrap(yaw - (GetParam() ? 30.0f : 0.0f)), 0.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Modes, MapTurning, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "RotatesWithTarget" : "NorthUp"; });

}  // namespace
}  // namespace fd::test
