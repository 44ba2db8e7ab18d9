// Getting into the car and out of it never leaves a frame without a camera: the bot plays the levels
// that drive, and the frame as the window would draw it (BuildFrameView) has a camera on every frame,
// the frames where the driving starts and stops among them. Out of the car, the walking camera stands
// back from the driver from the first frame, even where they are put down with a wall behind them.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/view/FrameView.h"
#include "packages/vehicle/CarController.h"
#include "support/TempDir.h"

namespace fd {
namespace {

struct DriveCase {
    int level;
    int switches;  // at least this many changes between walking and driving
};

void PrintTo(const DriveCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

std::string CaseName(const ::testing::TestParamInfo<DriveCase>& info) {
    return "Level" + std::to_string(info.param.level);
}

bool Driving(World& world) {
    SceneObject* car = world.Find("Car");
    if (!car || !car->ActiveInHierarchy()) return false;
    const CarController* controller = car->GetComponent<CarController>();
    return controller && controller->IsEnabled();
}

class CarSwitchView : public ::testing::TestWithParam<DriveCase> {};

TEST_P(CarSwitchView, EveryFrameHasACameraAcrossGettingInAndOut) {
    const DriveCase& c = GetParam();
    test::TempDir dir{"fd_car_switch"};
    const std::vector<std::string> args = {"--headless", "--autoplay", "--scene", "MainScene", "--set",
                                           "Level=" + std::to_string(c.level), "--seconds", "150",
                                           "--data-dir", (dir.path / "data").string()};
    auto options = ParseCommandLine(args);
    ASSERT_TRUE(options) << options.Error();
    std::ostringstream out, err;
    RunEnvironment env;
    env.out = &out;
    env.err = &err;
    int exitCode = 0;
    std::unique_ptr<GameRun> run = GameRun::Start(options.Value(), env, false, exitCode);
    ASSERT_TRUE(run) << err.str();
    int frames = 0, blank = 0, switches = 0, closeUps = 0;
    int outAt = -1000;  // the frame the driver last got out
    bool driving = Driving(run->GetWorld());
    std::vector<int> switchFrames;
    while (run->Frame()) {
        World& world = run->GetWorld();
        ++frames;
        const bool now = Driving(world);
        if (now != driving) {
            ++switches;
            switchFrames.push_back(frames);
            if (!now) outAt = frames;
        }
        driving = now;
        if (world.Find("Players") == nullptr) continue;  // a front-end scene after the level
        SceneObject* walkCam = world.Find("Cameras/MoveCamera");
        SceneObject* player = world.Find("Players/Mom");
        if (!now && frames - outAt < 60 && walkCam && walkCam->ActiveInHierarchy() && player) {
            const glm::vec3 look = player->GetTransform().Position() + glm::vec3(0.0f, 1.2f, 0.0f);
            if (glm::distance(walkCam->GetTransform().Position(), look) < 1.0f) ++closeUps;
        }
        const FrameView view = BuildFrameView(world, {1280, 720});
        if (!view.camera.camera) {
            ++blank;
            ADD_FAILURE() << "no camera on frame " << frames << (now ? " (driving)" : " (walking)");
            if (blank > 5) break;
        }
    }
    EXPECT_EQ(run->End(), cExitOk) << err.str();
    EXPECT_GE(switches, c.switches) << "the bot should get in (and out)";
    EXPECT_EQ(blank, 0);
    EXPECT_EQ(closeUps, 0) << "frames just out of the car with the walking camera inside the driver";
}

// Level 5 drives to school and back out at the drop-off; 7 drives the shopping home; 12 takes the
// kids to the park.
INSTANTIATE_TEST_SUITE_P(Drives, CarSwitchView,
                         ::testing::Values(DriveCase{5, 2}, DriveCase{7, 2}, DriveCase{12, 2}), CaseName);

}  // namespace
}  // namespace fd
