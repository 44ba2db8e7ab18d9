// A woken kid climbs out of bed: once the wake-up talk is over, the kid in bed plays the climb (their
// hips go from the middle of the bed to beside it, a little at a time), and the kid up who stands in
// for them appears where the climb ended, turned the same way, so nothing jumps.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <sstream>
#include <string>

#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

using test::Ground;

TEST(GetUpRun, TheFirstKidClimbsOutOfBedAndTheKidUpStandsWhereTheClimbEnds) {
    const std::string inBed = "Levels/Level00/Kid1Asleep/Hips";
    const std::string up = "Levels/Level00/Kid1";
    test::TempDir dir{"fd_get_up"};
    std::ostringstream script;
    for (int f = 60; f < 60 * 20; ++f) script << f / 60.0 << " dump " << inBed << "\n" << f / 60.0 << " dump " << up << "\n";
    test::WriteFile(dir.path / "run.script", script.str());
    RunEnvironment env;
    env.sceneDir = fs::path(FD_CONTENT_DIR) / "scenes";
    test::TracedRun run;
    run.Go({"--headless", "--autoplay", "--scene", "MainScene", "--set", "Level=0", "--script",
            (dir.path / "run.script").string(), "--seconds", "20.1", "--data-dir", (dir.path / "data").string(),
            "--trace", "-", "--trace-filter", "dump,log"},
           env);
    ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.err.str();
    const auto hips = run.All({{"obj", inBed}});
    const auto kid = run.All({{"obj", up}});
    ASSERT_EQ(hips.size(), kid.size());
    ASSERT_FALSE(hips.empty());

    const glm::vec2 inTheBed = Ground(hips[0]["pos"]);
    std::size_t swap = 0;
    int climbing = 0;  // frames in which the hips moved over the floor
    float biggestStep = 0.0f;
    for (std::size_t i = 1; i < hips.size(); ++i) {
        if (kid[i]["active"].get<bool>()) {
            swap = i;
            break;
        }
        const float step = glm::length(Ground(hips[i]["pos"]) - Ground(hips[i - 1]["pos"]));
        biggestStep = std::max(biggestStep, step);
        if (step > 1e-4f) ++climbing;
    }
    ASSERT_GT(swap, 0u) << "the kid up never showed";
    EXPECT_FALSE(hips[swap]["active"].get<bool>()) << "the kid in bed gave way";
    const json& last = hips[swap - 1];
    EXPECT_GT(glm::length(Ground(last["pos"]) - inTheBed), 0.5f) << "the climb ends beside the bed";
    EXPECT_GT(climbing, 40) << "the hips go out of bed over a while";
    EXPECT_LT(biggestStep, 0.03f) << "and never jump";
    // The kid up stands where the climb ended (their feet under the hips), facing the same way.
    EXPECT_LT(glm::length(Ground(kid[swap]["pos"]) - Ground(last["pos"])), 0.01f)
        << "kid up at " << kid[swap]["pos"] << ", hips last at " << last["pos"];
    EXPECT_NEAR(std::remainder(kid[swap]["rot"][1].get<double>() - last["rot"][1].get<double>(), 360.0), 0.0, 1.0);
}

}  // namespace
}  // namespace fd
