// Driving with two fingers on touch: one finger holds the accelerator and a second one the steering
// arrow, both at once, through the pointer router as the window routes fingers (a script's `pointer`
// lines) in the day's scene, level 5, once the parent has got into the car.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <ostream>
#include <string>

#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

struct Fingers {
    const char* name;
    bool steer;  // a second finger on the right arrow while the first holds the accelerator
    float minTurn, maxTurn;  // degrees the car turns in the two seconds
};

void PrintTo(const Fingers& c, std::ostream* os) {
    *os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<Fingers>& info) {
    return info.param.name;
}

class TouchDrive : public ::testing::TestWithParam<Fingers> {};

TEST_P(TouchDrive, TheAcceleratorDrivesWhileASecondFingerSteers) {
    const Fingers& c = GetParam();
    test::TempDir dir{"fd_touch_drive"};
    // The accelerator (anchor 0.94, 0.14) and the right arrow (0.19, 0.14) of the driving controls on
    // a screen of 1280 x 720, anchors measured from the bottom-left corner.
    std::string script =
        "1.5 click Canvas/InfoBox/OKButton\n"
        "4.0 place Players/Mom 11.6 0 -15\n"
        "4.5 click Canvas/GetInButton\n"
        "5.0 screen 1280 720\n"
        "5.4 dump Car\n"
        "5.4 pointer down 1 1203 619\n";
    if (c.steer) script += "5.5 pointer down 2 243 619\n";
    script += "7.4 dump Car\n7.4 pointer cancel\n7.5 quit\n";
    test::WriteFile(dir.path / "run.script", script);
    RunEnvironment env;
    env.sceneDir = fs::path(FD_CONTENT_DIR) / "scenes";
    test::TracedRun run;
    run.Go({"--headless", "--scene", "MainScene", "--set", "Level=5", "--script", (dir.path / "run.script").string(),
            "--data-dir", (dir.path / "data").string(), "--trace", "-", "--trace-filter", "dump,log"},
           env);
    ASSERT_EQ(run.exitCode, 0) << run.err.str();
    const auto car = run.All({{"obj", "Car"}});
    ASSERT_EQ(car.size(), 2u) << run.out.str();
    const glm::vec3 from(car[0]["pos"][0].get<float>(), 0.0f, car[0]["pos"][2].get<float>());
    const glm::vec3 to(car[1]["pos"][0].get<float>(), 0.0f, car[1]["pos"][2].get<float>());
    EXPECT_GT(glm::length(to - from), 2.0f) << "the accelerator drove the car";
    const double turn =
        std::fabs(std::remainder(car[1]["rot"][1].get<double>() - car[0]["rot"][1].get<double>(), 360.0));
    EXPECT_GE(turn, c.minTurn);
    EXPECT_LE(turn, c.maxTurn);
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Touch, TouchDrive,
                         ::testing::Values(Fingers{"AcceleratorAlone", false, 0.0f, 3.0f},
                                           Fingers{"AcceleratorAndRightArrow", true, 15.0f, 180.0f}),
                         CaseName);

}  // namespace
}  // namespace fd
