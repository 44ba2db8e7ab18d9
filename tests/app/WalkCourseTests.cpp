// The walking course driven by its script through the familyday program: what the trace shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Program.h"
#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

// Plays the walking course through TracedRun and checks positions taken from the recorded trace.
// RunCourse plays the whole script anew for each test, keeps the trigger and dump events, and
// splits the dumps between the car and the player. At then finds the position dumped at a given
// time, so the times the tests ask for must be times at which walk.script dumps that object.
struct Course {
    std::vector<nlohmann::json> triggers;
    std::vector<std::pair<double, glm::vec3>> dumps;  // the player's
    std::vector<std::pair<double, glm::vec3>> carDumps;
    int exitCode = -1;
};

Course RunCourse() {
    const test::TempDir dataDir("fd_walk_course");  // the process's own: ctest runs the cases side by side
    test::TracedRun run;
    Course c;
    c.exitCode = run.Go(test::ScriptedRunArgs("WalkTest", "walk.script", "trigger,dump", dataDir.path));
    for (const auto& e : run.trace) {
        if (e["kind"] == "trigger") c.triggers.push_back(e);
        if (e["kind"] == "dump")
            (e["obj"] == "Car" ? c.carDumps : c.dumps)
                .emplace_back(e["t"].get<double>(), glm::vec3(e["pos"][0], e["pos"][1], e["pos"][2]));
    }
    return c;
}

// Returns the first dump within 1 ms of t, as the traced times need not equal the literal exactly.
// With no match it records a failure and returns the origin, so the test carries on and checks on
// that value may fail too.
glm::vec3 At(const std::vector<std::pair<double, glm::vec3>>& dumps, double t) {
    for (const auto& [time, pos] : dumps)
        if (std::abs(time - t) < 1e-3) return pos;
    ADD_FAILURE() << "no dump at " << t;
    return {};
}

TEST(WalkCourse, ThroughTheTriggerOverTheStepUpTheRampIntoTheWallThenOneJump) {
    const Course c = RunCourse();
    ASSERT_EQ(c.exitCode, 0);

    // This has to stop the test on a wrong count, because both entries are indexed below.
    ASSERT_EQ(c.triggers.size(), 2u) << "one enter and one exit";
    EXPECT_EQ(c.triggers[0]["phase"], "enter");
    EXPECT_EQ(c.triggers[1]["phase"], "exit");
    EXPECT_EQ(c.triggers[0]["obj"], "TriggerBox");
    EXPECT_EQ(c.triggers[0]["other"], "Player");

    EXPECT_NEAR(At(c.dumps, 2.5).y, 0.27f, 0.03f) << "on top of the 0.25 m step";
    const glm::vec3 midRamp = At(c.dumps, 3.3);
    EXPECT_GT(midRamp.y, 0.5f);
    EXPECT_LT(midRamp.y, 1.8f);
    EXPECT_NEAR(At(c.dumps, 4.0).y, 2.02f, 0.03f) << "up the ramp onto the platform";

    const glm::vec3 stopped = At(c.dumps, 5.5);
    EXPECT_LT(stopped.z, 25.7f) << "the wall's face is at 26.0";
    EXPECT_NEAR(At(c.dumps, 6.0).z, stopped.z, 1e-3f) << "held at the wall";

    // Jump from the platform at 6.5 s; the second press at 6.8 s comes in the air and does nothing:
    // the fall follows one jump's arc (8 m/s up, 20 m/s² down) and lands back on the platform.
    EXPECT_GT(At(c.dumps, 6.75).y, 3.0f);
    // After 0.7 s in the air the arc gives 2.02 + 5.6 - 4.9 = 2.72 m. Had the press at 6.8 s
    // started a second jump from 3.52 m, the height would be about 5.1 m, far outside the
    // tolerance.
    const float y = At(c.dumps, 7.2).y;
    const float tAir = 7.2f - 6.5f;
    EXPECT_NEAR(y, 2.02f + 8.0f * tAir - 10.0f * tAir * tAir, 0.15f);
    // One jump is back at its starting height after 0.8 s, at 7.3 s, so by now the player is
    // standing again.
    EXPECT_NEAR(At(c.dumps, 8.0).y, 2.02f, 0.03f);
}

TEST(WalkCourse, TheCarDrivesOnItsThrottleAxisAndStopsOnItsBrake) {
    const Course c = RunCourse();
    // The four dumps are the ones read below, at 8, 11, 13 and 13.5 s.
    ASSERT_EQ(c.carDumps.size(), 4u);
    const glm::vec3 start = At(c.carDumps, 8.0);
    const glm::vec3 driven = At(c.carDumps, 11.0);
    EXPECT_LT(std::abs(start.z), 0.05f) << "it stood still while the player walked on Vertical";
    EXPECT_GT(driven.z - start.z, 8.0f) << "three seconds of full throttle";
    EXPECT_NEAR(driven.x, start.x, 0.5f) << "straight ahead";
    EXPECT_LT(At(c.carDumps, 13.5).z - At(c.carDumps, 13.0).z, 0.05f) << "braked to a stop";
}

}  // namespace
}  // namespace fd
