// Level 12 played by the bot: the kids ride in the car from home to the park (seated, going where the
// car goes), get out beside their seats where the car stopped at the car park, and run off into the
// park from there, never jumping on the way.
#include <gtest/gtest.h>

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

// Three series of dumps, of the seated kid, the kid at the park and the car, are compared index by
// index. The test first follows the ride until the park kid appears, then checks the handover
// between the two kids, then the run into the park.
TEST(PassengerRideRun, TheKidsRideToTheParkAndGetOutBesideTheCar) {
    const std::string seated = "Levels/Level12/SeatedKid1";
    const std::string out = "Levels/Level12/ParkKid1";
    test::TempDir dir{"fd_passenger_ride"};
    std::ostringstream script;
    // Counted in whole tenths so that no rounding error builds up: from 0.6 s to 44.9 s, 444
    // moments with three dumps each.
    for (int f = 6; f < 10 * 45; ++f)
        for (const std::string& path : {seated, out, std::string("Car")}) script << f / 10.0 << " dump " << path << "\n";
    test::WriteFile(dir.path / "run.script", script.str());
    RunEnvironment env;
    env.sceneDir = fs::path(FD_CONTENT_DIR) / "scenes";
    test::TracedRun run;
    run.Go({"--headless", "--autoplay", "--scene", "MainScene", "--set", "Level=12", "--script",
            (dir.path / "run.script").string(), "--data-dir", (dir.path / "data").string(), "--trace", "-",
            "--trace-filter", "dump,log"},
           env);
    ASSERT_TRUE(run.Logged("Success Fun")) << run.err.str();
    const auto kid = run.All({{"obj", seated}});
    const auto runner = run.All({{"obj", out}});
    const auto car = run.All({{"obj", "Car"}});
    // Equal sizes are what let one index stand for the same moment in all three series below.
    ASSERT_EQ(kid.size(), car.size());
    ASSERT_EQ(runner.size(), car.size());

    float driven = 0.0f, seatSlip = 0.0f;
    std::size_t outAt = 0;
    // Starts at 1 because each step looks back one dump, which also leaves 0 free to mean "never
    // got out".
    for (std::size_t i = 1; i < car.size(); ++i) {
        if (runner[i]["active"].get<bool>()) {
            outAt = i;
            break;
        }
        // Both ends of a step must be seated, so movement before boarding adds nothing to the
        // distance.
        if (!kid[i]["active"].get<bool>() || !kid[i - 1]["active"].get<bool>()) continue;
        driven += glm::length(Ground(car[i]["pos"]) - Ground(car[i - 1]["pos"]));
        // The distance to the car is compared, not the offset, because the offset swings round as
        // the car turns. A distance going from 0.80 to 0.83 is a slip of 0.03.
        const float before = glm::length(Ground(kid[i - 1]["pos"]) - Ground(car[i - 1]["pos"]));
        const float now = glm::length(Ground(kid[i]["pos"]) - Ground(car[i]["pos"]));
        seatSlip = std::max(seatSlip, std::abs(now - before));
    }
    EXPECT_GT(driven, 60.0f) << "the kid rode the way to the park";
    EXPECT_LT(seatSlip, 0.05f) << "in their seat all the way";
    ASSERT_GT(outAt, 0u) << "the kid never got out";
    EXPECT_FALSE(kid[outAt]["active"].get<bool>()) << "out of the seat";
    EXPECT_LT(glm::length(Ground(runner[outAt]["pos"]) - Ground(kid[outAt - 1]["pos"])), 0.25f)
        << "out where they sat (a dump, 0.1 s, before): " << runner[outAt]["pos"] << " seated at " << kid[outAt - 1]["pos"];
    float biggest = 0.0f;
    // Starts one dump after getting out, so both ends of each step belong to the runner. A step of
    // 0.5 in 0.1 s would be 5 units a second.
    for (std::size_t i = outAt + 1; i < runner.size() && runner[i]["active"].get<bool>(); ++i)
        biggest = std::max(biggest, glm::length(Ground(runner[i]["pos"]) - Ground(runner[i - 1]["pos"])));
    EXPECT_GT(biggest, 0.05f) << "they run off";
    EXPECT_LT(biggest, 0.5f) << "at a kid's pace, without jumps (0.1 s a dump)";
}

}  // namespace
}  // namespace fd
