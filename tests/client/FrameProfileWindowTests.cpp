// --profile from the window: the frame's steps, and the window's own events and draw beside them.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ClientHarness.h"
#include "app/Program.h"
#include "support/TempDir.h"

namespace fd::test {
namespace {

// Runs the whole program in a real window for 12 frames with profiling on, then checks the trace
// file it wrote. The X server has to be up first, because the program opens its window through the
// environment. Profile, data and screenshot all go under one temporary directory.
TEST(FrameProfileWindow, AWindowedLevelProfilesEachFramesStepsEventsAndDrawAsCompleteEvents) {
    FD_NEED_X_SERVER();
    TempDir dir("fd_profile_window");
    const std::filesystem::path profile = dir.path / "profile.json";
    std::ostringstream out, err;
    RunEnvironment env;
    env.out = &out;
    env.err = &err;
    env.openWindow = client::OpenWindow;
    ASSERT_EQ(RunFamilyday(std::vector<std::string>{"--scene", "MainScene", "--set", "Level=5", "--frames",
                                                    "12", "--profile", profile.string(), "--data-dir",
                                                    (dir.path / "data").string(), "--screenshot",
                                                    (dir.path / "shot.png").string()},
                           env),
              0)
        << err.str();
    const auto events = nlohmann::json::parse(ReadFile(profile))["traceEvents"];
    std::map<std::string, int> count;
    double drawn = 0.0;
    for (const auto& e : events) {
        // Only complete events ("X") are counted, the kind that carries its duration in "dur".
        if (e["ph"] != "X") continue;
        ++count[e["name"].get<std::string>()];
        if (e["name"] == "draw") drawn += e["dur"].get<double>();
    }
    // Looking up a name that never occurred gives 0, so a missing step fails as 0 against 12.
    // Loading happens once, outside the per-frame count.
    EXPECT_EQ(count["frame"], 12);
    EXPECT_EQ(count["4. update"], 12);
    EXPECT_EQ(count["draw"], 12);
    EXPECT_EQ(count["events"], 12);
    EXPECT_EQ(count["scene load"], 1);
    EXPECT_GT(drawn, 0.0) << "drawing a level takes time";
}

}  // namespace
}  // namespace fd::test
