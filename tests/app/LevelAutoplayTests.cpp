// Each level of the day played by the autoplay bot in the gameplay scene, from its task panel to its
// success: the level's "Success Fun", the next level stored, no error on the way, and the steps it went
// through (trigger, active, destroy and store lines) equal to the level's golden file, so a change
// that breaks or reorders a level's chain shows. FD_UPDATE_GOLDEN=1 rewrites the golden files from the
// runs instead, to be looked at and committed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Program.h"
#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const fs::path cGolden = fs::path(FD_TEST_DATA_DIR) / ".." / "app" / "data" / "levels";

struct LevelRun : test::TracedRun {
    test::TempDir dir;

    explicit LevelRun(int level, double seconds = 0.0, double dt = 0.0) {
        RunEnvironment env;
        env.sceneDir = fs::path(FD_CONTENT_DIR) / "scenes";
        std::vector<std::string> args = {"--headless", "--autoplay",
                                         "--scene",    "MainScene",
                                         "--set",      "Level=" + std::to_string(level),
                                         "--data-dir", (dir.path / "data").string(),
                                         "--trace",    "-"};
        // No time given: the run lasts until the bot is done.
        if (seconds > 0.0) args.insert(args.end(), {"--seconds", std::to_string(seconds)});
        if (dt > 0.0) args.insert(args.end(), {"--dt", std::to_string(dt)});
        Go(args, env);
    }
};

struct LevelCase {
    int level;
    double seconds;  // game seconds the run may take: well past what the bot needs
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

std::string LevelName(const ::testing::TestParamInfo<LevelCase>& info) {
    const int n = info.param.level;
    return std::string("Level") + (n < 10 ? "0" : "") + std::to_string(n);
}

class LevelAutoplay : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelAutoplay, TheBotPlaysTheLevelToItsSuccessThroughThePlayersInputs) {
    const LevelCase c = GetParam();
    const LevelRun run(c.level, c.seconds);
    ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
    const std::vector<std::string> errors = run.Errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(run.Logged("Success Fun"));
    EXPECT_EQ(run.LastStored("Level"), json(c.level + 1));

    char name[32];
    std::snprintf(name, sizeof name, "level%02d.steps.jsonl", c.level);
    test::ExpectGolden(cGolden / name, test::GoldenSteps(run.trace));
}

// The football takes the bot about a minute, far past a plain run's default ten seconds: without a
// time given, an autoplay run lasts until the bot is done, and ends there.
TEST(LevelAutoplayRun, WithoutATimeGivenItLastsUntilTheBotIsDone) {
    const LevelRun run(14);
    ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
    EXPECT_TRUE(run.Logged("Success Fun"));
    EXPECT_EQ(run.LastStored("Level"), json(15));
    ASSERT_FALSE(run.trace.empty());
    const double end = run.trace.back()["t"].get<double>();
    EXPECT_GT(end, 30.0);
    EXPECT_LT(end, 600.0) << "the run goes on after the bot is done";
}

// Level 17 opens with a cut scene whose picture covers the task panel: the bot watches it through,
// and confirms the panel once, after reading it for as long as any panel once it comes into sight.
TEST(LevelAutoplayRun, TheCutSceneIsWatchedAndTheTaskPanelConfirmedOnceWhenInSight) {
    const LevelRun run(17);
    ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
    double cutSceneEnds = -1.0;
    std::vector<double> confirmed;
    for (const json& e : run.trace) {
        if (e["kind"] == "active" && e["obj"] == "Levels/Level17/CutScene" && e["on"] == false)
            cutSceneEnds = e["t"].get<double>();
        if (e["kind"] == "click" && e["obj"] == "Canvas/InfoBox/OKButton") confirmed.push_back(e["t"]);
    }
    ASSERT_GT(cutSceneEnds, 3.9) << "the cut scene ran its two captions of two seconds";
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_GE(confirmed[0], cutSceneEnds + AutoplaySettings{}.readSeconds - 1e-6);
    EXPECT_TRUE(run.Logged("Success Fun"));
}

// From the menu through the front end: the grid's newest open level each time, its success panel's
// Next back to the grid, and after level 19 the final panel. Each level is won once, and the store ends
// with the whole day done. The whole day starts from an empty data folder; the afternoon and evening
// from a store with levels 0 to 9 done.
struct DayCase {
    const char* name;
    int firstLevel;
};

class DayFromTheMenu : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayFromTheMenu, EveryLevelIsWonOnceAndTheStoreEndsWithTheDayDone) {
    const DayCase c = GetParam();
    test::TempDir dir;
    RunEnvironment env;
    env.sceneDir = fs::path(FD_CONTENT_DIR) / "scenes";
    std::vector<std::string> args = {"--headless", "--autoplay", "--scene",
                                     "MainMenu",   "--data-dir", (dir.path / "data").string(),
                                     "--trace",    "-"};
    if (c.firstLevel > 0) {
        const std::string k = std::to_string(c.firstLevel);
        args.insert(args.end(), {"--set", "Level=" + k, "--set", "SavedLevel=" + k});
    }
    test::TracedRun run;
    ASSERT_EQ(run.Go(args, env), cExitOk) << run.err.str();
    std::vector<std::string> won;
    for (const json& e : run.All({{"kind", "log"}}))
        if (e["msg"].get<std::string>().rfind("After Success", 0) == 0) won.push_back(e["msg"]);
    const std::vector<std::string> errors = run.Errors();
    std::vector<std::string> expected;
    for (int k = c.firstLevel; k < 20; ++k) expected.push_back("After Success" + std::to_string(k));
    EXPECT_EQ(won, expected);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(run.LastStored("Level"), json(20));
    EXPECT_EQ(run.LastStored("SavedLevel"), json(20));
    EXPECT_EQ(run.LastStored("TotalScore"), json((20 - c.firstLevel) * 500))
        << "every level won once from an empty score";
}

INSTANTIATE_TEST_SUITE_P(LevelAutoplayRun, DayFromTheMenu,
                         ::testing::Values(DayCase{"TheWholeDayFromAnEmptyDataFolder", 0},
                                           DayCase{"TheAfternoonAndEveningAfterLevelNine", 10}),
                         [](const ::testing::TestParamInfo<DayCase>& p) { return p.param.name; });

// One line a level the bot completes.
const std::vector<LevelCase> cLevels = {
    {0, 120.0},  {1, 120.0}, {2, 150.0}, {3, 120.0}, {4, 120.0}, {5, 150.0}, {6, 150.0},
    {7, 150.0},  {8, 150.0}, {9, 150.0}, {10, 60.0}, {11, 60.0}, {12, 90.0}, {13, 80.0},
    {14, 120.0}, {15, 80.0}, {16, 90.0}, {17, 60.0}, {18, 60.0}, {19, 60.0},
};

INSTANTIATE_TEST_SUITE_P(Day, LevelAutoplay, ::testing::ValuesIn(cLevels), LevelName);

// The frame step is the player's machine's, from 250 frames a second to 20: every level is played to
// its success at both ends and at a common rate between them (the golden steps are recorded at 1/60 s;
// a run at another step may brush past other volumes on its way, so here only the outcome counts).
// The day at 1/250 s once stopped at level 8, reached from the menu, pressed against a kitchen stool's
// edge (a level started on its own went another way); DayFromTheMenuAtTheSmallestFrameStep takes
// that way in again.
struct FrameStepCase {
    int level;
    int framesPerSecond;
};

class LevelAtFrameStep : public ::testing::TestWithParam<FrameStepCase> {};

TEST_P(LevelAtFrameStep, TheBotPlaysTheLevelToItsSuccess) {
    const FrameStepCase c = GetParam();
    const double seconds = cLevels.at(static_cast<std::size_t>(c.level)).seconds;
    const LevelRun run(c.level, seconds, 1.0 / c.framesPerSecond);
    ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
    const std::vector<std::string> errors = run.Errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(run.Logged("Success Fun"));
    EXPECT_EQ(run.LastStored("Level"), json(c.level + 1));
}

std::vector<FrameStepCase> FrameStepCases() {
    std::vector<FrameStepCase> cases;
    for (int level = 0; level < 20; ++level)
        for (int fps : {250, 30, 20}) cases.push_back({level, fps});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, LevelAtFrameStep, ::testing::ValuesIn(FrameStepCases()),
                         [](const ::testing::TestParamInfo<FrameStepCase>& p) {
                             const int n = p.param.level;
                             return std::string("Level") + (n < 10 ? "0" : "") + std::to_string(n) + "At" +
                                    std::to_string(p.param.framesPerSecond) + "Fps";
                         });

TEST(LevelAutoplayRun, DayFromTheMenuAtTheSmallestFrameStep) {
    // From the menu into level 8, as the day goes on after level 7, for as long as level 8 takes.
    test::TempDir dir;
    RunEnvironment env;
    env.sceneDir = fs::path(FD_CONTENT_DIR) / "scenes";
    test::TracedRun run;
    ASSERT_EQ(run.Go({"--headless", "--autoplay", "--scene", "MainMenu", "--set", "Level=8", "--set", "SavedLevel=8",
                      "--dt", "0.004", "--seconds", "60", "--data-dir", (dir.path / "data").string(), "--trace", "-",
                      "--trace-filter", "log,store"},
                     env),
              cExitOk)
        << run.err.str();
    const std::vector<std::string> errors = run.Errors();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(run.Logged("After Success8"));
}

}  // namespace
}  // namespace fd
