// A session played in the window, recorded, and replayed headless to the same trace.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "ClientHarness.h"
#include "app/Program.h"
#include "support/TempDir.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

TEST(RecordReplay, AWindowedSessionThroughTheMenuIntoLevelZeroAndWalkingReplaysHeadlessToTheSameTrace) {
    FD_NEED_X_SERVER();
    TempDir dir("fd_record_window");
    // The shipped session from the menu into level 0 (clicks at screen points and keys typed into the
    // window, which reach the game through the window's own events), then walking on with W.
    const std::string firstStep = ReadFile(fs::path(FD_CONTENT_DIR) / "scripts/window_first_step.script");
    const std::size_t quit = firstStep.find("quit");
    ASSERT_NE(quit, std::string::npos);
    const std::string walkOn =
        "+0.05 dump Players/Mom\n+0.05 key W down\n+0.8 key W up\n+0.3 dump Players/Mom\n";
    WriteFile(dir.path / "session.script",
              firstStep.substr(0, firstStep.rfind('\n', quit) + 1) + walkOn + "+0.2 quit\n");
    const fs::path recording = dir.path / "session.rec", windowTrace = dir.path / "window.jsonl",
                   replayTrace = dir.path / "replay.jsonl";
    std::ostringstream out, err;
    RunEnvironment env;
    env.out = &out;
    env.err = &err;
    env.openWindow = client::OpenWindow;
    // The window's own frames: each as long as the time that passed, as a person's.
    ASSERT_EQ(RunFamilyday(std::vector<std::string>{"--window", "1280x720", "--script",
                                                    (dir.path / "session.script").string(), "--record",
                                                    recording.string(), "--trace", windowTrace.string(),
                                                    "--data-dir", (dir.path / "window").string()},
                           env),
              0)
        << err.str();
    ASSERT_EQ(
        RunFamilyday(std::vector<std::string>{"--headless", "--scene", "MainMenu", "--window", "1280x720",
                                              "--script", recording.string(), "--trace", replayTrace.string(),
                                              "--data-dir", (dir.path / "replay").string()},
                     env),
        0)
        << err.str();

    const std::string played = ReadFile(windowTrace), replayed = ReadFile(replayTrace);
    EXPECT_EQ(played, replayed) << "the headless replay's trace is the window's, line for line";

    // The session did what it was meant to: level 0 loaded and the parent walked.
    std::vector<nlohmann::json> dumps;
    bool inLevel = false;
    std::istringstream lines(played);
    for (std::string line; std::getline(lines, line);) {
        const auto e = nlohmann::json::parse(line);
        inLevel = inLevel || (e["kind"] == "scene" && e["name"] == "MainScene");
        if (e["kind"] == "dump") dumps.push_back(e);
    }
    EXPECT_TRUE(inLevel);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_NE(dumps[0]["pos"], dumps[1]["pos"]) << "walking on with W moved the parent";

    // What the recording holds: the window's varying frame lengths, and the presses as pointer lines
    // at the points the window saw them (a frame after the script pushed them into its queue).
    const std::string rec = ReadFile(recording);
    std::set<std::string> steps;
    int presses = 0;
    std::istringstream recLines(rec);
    for (std::string line; std::getline(recLines, line);) {
        std::istringstream words(line);
        std::string time, command, value;
        words >> time >> command >> value;
        if (command == "step") steps.insert(value);
        if (command == "pointer" && value == "down") ++presses;
    }
    EXPECT_GT(steps.size(), 1u) << "a window's frames vary in length";
    EXPECT_EQ(presses, 5);
    EXPECT_NE(rec.find(" key W down\n"), std::string::npos);
    // The walking keys reach the game as keys; the axes they drive are the feed's, written again by
    // the feed in the replay (an axis line as well would walk twice).
    EXPECT_EQ(rec.find(" axis Vertical "), std::string::npos);
}

}  // namespace
}  // namespace fd::test
