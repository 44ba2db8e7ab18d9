// The autoplay bot through the familyday program on small levels of two steps: it confirms the task
// panel, walks round a wall to each lit step on the joystick axes, the level succeeds and it presses
// Next; it plays the same way every time; and a broken chain stops it with a message naming the step.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Program.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "support/FixtureStep.h"
#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const fs::path cFixtures = fs::path(FD_TEST_DATA_DIR) / ".." / "app" / "data" / "autoplay";

struct BotRun : test::TracedRun {
    test::TempDir dir;

    explicit BotRun(const std::string& scene, double seconds = 60.0, std::vector<std::string> more = {},
                    const fs::path& scenes = cFixtures) {
        RunEnvironment env;
        env.types = &test::FixtureStepTypes();
        env.sceneDir = scenes;
        std::vector<std::string> args = {"--headless", "--autoplay",
                                         "--scene",    scene,
                                         "--data-dir", (dir.path / "data").string(),
                                         "--seconds",  std::to_string(seconds),
                                         "--trace",    "-"};
        args.insert(args.end(), more.begin(), more.end());
        Go(args, env);
    }
};

TEST(Autoplay, PlaysTheTwoStepLevelToItsSuccessThroughThePlayersInputs) {
    const BotRun run("AutoplayTwoSteps");
    ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();

    // In the order a player's run shows them: the task panel confirmed, step 1 entered, step 2 lit,
    // step 1 gone, step 2 entered, the success sequence, the level recorded, Next to the grid.
    const std::vector<json> expected = {
        {{"kind", "click"}, {"obj", "Canvas/InfoBox/OKButton"}, {"accepted", true}},
        {{"kind", "log"}, {"msg", "autoplay: walking to Levels/Level00/Step1 (along the navmesh)"}},
        {{"kind", "trigger"}, {"obj", "Levels/Level00/Step1"}, {"other", "Players/Mom"}, {"phase", "enter"}},
        {{"kind", "active"}, {"obj", "Levels/Level00/Step2"}, {"on", true}},
        {{"kind", "destroy"}, {"obj", "Levels/Level00/Step1"}},
        {{"kind", "log"}, {"msg", "autoplay: walking to Levels/Level00/Step2 (along the navmesh)"}},
        {{"kind", "trigger"}, {"obj", "Levels/Level00/Step2"}, {"other", "Players/Mom"}, {"phase", "enter"}},
        {{"kind", "log"}, {"msg", "Success Fun"}},
        {{"kind", "store"}, {"key", "Level"}, {"value", 1}},
        {{"kind", "click"}, {"obj", "Canvas/SuccessBox/NextButton"}, {"accepted", true}},
        {{"kind", "scene"}, {"name", "LevelSelector"}},
        {{"kind", "log"}, {"msg", "autoplay: scene 'LevelSelector' has no level to play; stopping"}},
    };
    int previous = -1;
    for (const json& e : expected) {
        const int at = run.Find(e);
        EXPECT_GT(at, previous) << e.dump();
        if (at >= 0) previous = at;
    }
    // Step 2 stands behind a wall whose only way round is at its +X end: reaching it at all shows the
    // walk followed the navmesh. Of the buttons on screen the bot pressed the two panels' and the
    // hint that shows all level long once; pause, horn and driving help it left alone.
    std::vector<std::string> clicked;
    for (const json& e : run.trace)
        if (e["kind"] == "click") clicked.push_back(e["obj"]);
    // The interstitial's stand-in card after the OK shows a close button, which it presses too.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Canvas/InfoBox/OKButton", "Canvas/HintButton",
                                                 "AdManager/AdScreen/AdCard/AdCloseButton",
                                                 "Canvas/SuccessBox/NextButton"}));
}

TEST(Autoplay, DrivesTheCarRoundTheWallToTheStepOnTheDrivingAxes) {
    const BotRun run("AutoplayDrive", 90.0);
    ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    const std::vector<json> expected = {
        {{"kind", "trigger"}, {"obj", "Levels/Level00/GetIn"}, {"other", "Players/Mom"}, {"phase", "enter"}},
        {{"kind", "log"}, {"msg", "autoplay: driving to Levels/Level00/Arrive (along the navmesh)"}},
        {{"kind", "trigger"}, {"obj", "Levels/Level00/Arrive"}, {"other", "Car"}, {"phase", "enter"}},
        {{"kind", "log"}, {"msg", "Success Fun"}},
        {{"kind", "store"}, {"key", "Level"}, {"value", 1}},
    };
    int previous = -1;
    for (const json& e : expected) {
        const int at = run.Find(e);
        EXPECT_GT(at, previous) << e.dump();
        if (at >= 0) previous = at;
    }
    // The wall stands across the straight line from the car to the volume; only the way round it
    // at its +X end gets there.
}

TEST(Autoplay, PressesTheActionButtonThatAppearsAndTapsEatingWhereNothingElseHappens) {
    const BotRun run("AutoplayActions");
    ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    const std::vector<json> expected = {
        {{"kind", "trigger"}, {"obj", "Levels/Level00/Cook"}, {"other", "Players/Mom"}, {"phase", "enter"}},
        {{"kind", "active"}, {"obj", "Canvas/ActionButton"}, {"on", true}},
        {{"kind", "click"}, {"obj", "Canvas/ActionButton"}, {"accepted", true}},
        {{"kind", "active"}, {"obj", "Levels/Level00/Eat"}, {"on", true}},
        {{"kind", "active"}, {"obj", "Canvas/ActionButton"}, {"on", false}},
        {{"kind", "trigger"}, {"obj", "Levels/Level00/Eat"}, {"other", "Players/Mom"}, {"phase", "enter"}},
        {{"kind", "log"}, {"msg", "autoplay: tapping Eating"}},
        {{"kind", "active"}, {"obj", "Levels/Level00/Step2"}, {"on", true}},
        {{"kind", "log"}, {"msg", "Success Fun"}},
        {{"kind", "store"}, {"key", "Level"}, {"value", 1}},
    };
    int previous = -1;
    for (const json& e : expected) {
        const int at = run.Find(e);
        EXPECT_GT(at, previous) << e.dump();
        if (at >= 0) previous = at;
    }
}

TEST(Autoplay, WalksTheDaysWorldFromTheKidsRoomThroughTheMarketToTheRaceTrack) {
    const BotRun run("AutoplayWorldWalk", 180.0);
    ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    int previous = -1;
    for (int i = 0; i < 8; ++i) {
        const json entered = {{"kind", "trigger"},
                              {"obj", "Levels/Level00/Walk" + std::to_string(i)},
                              {"other", "Players/Mom"},
                              {"phase", "enter"}};
        const int at = run.Find(entered);
        EXPECT_GT(at, previous) << entered.dump();
        if (at >= 0) previous = at;
    }
    EXPECT_GT(run.Find({{"kind", "store"}, {"key", "Level"}, {"value", 1}}), previous);
}

TEST(Autoplay, FromTheMainMenuTakesTheWayIntoTheNewestOpenLevel) {
    struct Case {
        std::vector<std::string> flags;
        const char* gridButton;
        int level;
    };
    const Case cases[] = {
        {{}, "GridCanvas/LevelCanvas/Level00", 0},
        {{"--set", "SavedLevel=3"}, "GridCanvas/LevelCanvas/Level03", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gridButton);
        const BotRun run("MainMenu", 17.0, c.flags, FD_CONTENT_DIR "/scenes");
        ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
        EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
        // The menu after its splash, indoor, a character, the grid, the loading screen, the level's task.
        const std::vector<json> expected = {
            {{"kind", "click"}, {"obj", "MainCanvas/PlayButton"}, {"accepted", true}},
            {{"kind", "scene"}, {"name", "ModeSelection"}},
            {{"kind", "click"}, {"obj", "ModeCanvas/IndoorButton"}, {"accepted", true}},
            {{"kind", "click"}, {"obj", "CharacterPanelIndoor/Character1"}, {"accepted", true}},
            {{"kind", "scene"}, {"name", "LevelSelector"}},
            {{"kind", "click"}, {"obj", c.gridButton}, {"accepted", true}},
            {{"kind", "store"}, {"key", "Level"}, {"value", c.level}},
            {{"kind", "scene"}, {"name", "Loading"}},
            {{"kind", "scene"}, {"name", "MainScene"}},
            {{"kind", "click"}, {"obj", "Canvas/InfoBox/OKButton"}, {"accepted", true}},
        };
        int previous = -1;
        for (const json& e : expected) {
            const int at = run.Find(e);
            EXPECT_GT(at, previous) << e.dump();
            if (at >= 0) previous = at;
        }
        // Of the menu's and the mode screen's buttons only those on the way were pressed.
        int clicks = 0;
        for (const json& e : run.trace) clicks += e["kind"] == "click";
        EXPECT_EQ(clicks, 5);
    }
}

TEST(Autoplay, AStepThatStaysLitAfterLightingTheNextIsLeftBehind) {
    const BotRun run("AutoplayStepStays");
    ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    const int left = run.Find(
        {{"kind", "log"}, {"msg", "autoplay: Levels/Level00/Step1 lit Levels/Level00/Step2; going on"}});
    ASSERT_GE(left, 0);
    EXPECT_GT(run.Find({{"kind", "trigger"},
                        {"obj", "Levels/Level00/Step2"},
                        {"other", "Players/Mom"},
                        {"phase", "enter"}}),
              left);
    EXPECT_GT(run.Find({{"kind", "log"}, {"msg", "Success Fun"}}), left);
    EXPECT_EQ(run.Find({{"kind", "destroy"}, {"obj", "Levels/Level00/Step1"}}), -1) << "it did stay";
}

// A crate the navmesh knows nothing of stands square across the way: the walk presses against it, gets
// no closer, steps aside and goes round, at any frame step.
TEST(Autoplay, StepsAsideRoundWhatBlocksTheWayAndGoesOn) {
    for (const char* dt : {"0.004", "0.016667", "0.05"}) {
        SCOPED_TRACE(dt);
        const BotRun run("AutoplayCrateInTheWay", 60.0, {"--dt", dt});
        ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
        const std::vector<std::string> errors = run.Errors();
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_TRUE(run.Logged("autoplay: stuck on the way to Levels/Level00/Step1; stepping aside"));
        EXPECT_TRUE(run.Logged("Success Fun"));
    }
}

TEST(Autoplay, ReadsADialogueToItsEndPressingNextOnceALine) {
    const BotRun run("AutoplayDialogue");
    ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    std::vector<std::string> said;
    int nexts = 0;
    for (const json& e : run.trace) {
        if (e["kind"] == "text" && e["obj"] == "Canvas/DialoguePanel/Text") said.push_back(e["text"]);
        if (e["kind"] == "click" && e["obj"] == "Canvas/DialoguePanel/NextButton") ++nexts;
    }
    EXPECT_EQ(said,
              (std::vector<std::string>{"Good morning!", "Time to get up.", "The bus comes at eight."}));
    EXPECT_EQ(nexts, 3) << "one press a line: the last one ends the talk";
    EXPECT_GE(run.Find({{"kind", "log"}, {"msg", "Success Fun"}}), 0);
}

TEST(Autoplay, ALevelNumberPastTheLastLevelLeavesNothingToPlay) {
    const BotRun run("AutoplayTwoSteps", 30.0, {"--set", "Level=20"});
    ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
    EXPECT_TRUE(run.Errors().empty()) << run.Errors().front();
    const int said =
        run.Find({{"kind", "log"},
                  {"msg", "autoplay: level 20 is not one of the scene's 20 levels; nothing to play"}});
    ASSERT_GE(said, 0);
    EXPECT_LE(run.trace.back()["f"].get<int>(), run.trace[static_cast<std::size_t>(said)]["f"].get<int>() + 1)
        << "the run ends there";
}

TEST(Autoplay, TheSameRunTwiceGivesTheSameTrace) {
    const BotRun first("AutoplayTwoSteps");
    const BotRun second("AutoplayTwoSteps");
    ASSERT_EQ(first.exitCode, cExitOk) << first.err.str();
    EXPECT_EQ(first.out.str(), second.out.str());
}

/// The steps of a run as a golden file keeps them: trigger, active, destroy and store lines in order,
/// without their times, so a change that breaks a level shows and one that only retimes it does not.
TEST(Autoplay, EachFixtureLevelsStepsMatchItsGoldenFile) {
    // FD_UPDATE_GOLDEN=1 writes the files from the runs instead, to be looked at and committed.
    for (const char* scene : {"AutoplayTwoSteps", "AutoplayActions", "AutoplayDrive", "AutoplayWorldWalk"}) {
        SCOPED_TRACE(scene);
        const BotRun run(scene, 120.0);
        ASSERT_EQ(run.exitCode, cExitOk) << run.err.str();
        test::ExpectGolden(cFixtures / "golden" / (std::string(scene) + ".steps.jsonl"),
                           test::GoldenSteps(run.trace));
    }
}

TEST(Autoplay, ABrokenChainOrAFailedLevelStopsTheBotWithAMessageNamingTheStep) {
    struct Case {
        const char* scene;
        const char* message;
    };
    const Case cases[] = {
        {"AutoplayStepNotLit",
         "autoplay: gave up: level 0: no step lit after Levels/Level00/Step1 for 20 s (is the next step's "
         "marker "
         "missing?)"},
        // Step2 is lit and would end the level, but without its marker drawn the bot cannot see it.
        {"AutoplayStepUnmarked",
         "autoplay: gave up: level 0: no step lit after Levels/Level00/Step1 for 20 s (is the next step's "
         "marker missing?)"},
        {"AutoplayStepWalledIn",
         "autoplay: gave up: level 0: cannot reach Levels/Level00/Step2 (no way there on the navmesh)"},
        {"AutoplayLevelFails",
         "autoplay: gave up: level 0 failed (the failure panel shows) while going to Levels/Level00/Step1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const BotRun run(c.scene, 300.0);
        EXPECT_EQ(run.exitCode, cExitAutoplayStuck);
        ASSERT_EQ(run.Errors().size(), 1u) << run.out.str().substr(0, 2000);
        EXPECT_EQ(run.Errors()[0], c.message);
        EXPECT_NE(run.err.str().find(c.message), std::string::npos) << run.err.str();
        EXPECT_EQ(run.Find({{"kind", "log"}, {"msg", "Success Fun"}}), -1);
        // It stops soon after the 20 s without progress instead of running on to --seconds.
        ASSERT_FALSE(run.trace.empty());
        EXPECT_LT(run.trace.back()["t"].get<double>(), 60.0);
    }
}

}  // namespace
}  // namespace fd
