// Input through the real window: SDL mouse and key events become clicks, axes and buttons of the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ClientHarness.h"
#include "app/Program.h"
#include "engine/view/ScreenLayout.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

// Runs the whole program with command-line arguments and then reads its trace file, so script
// parsing, the window, hit testing and the panel are checked together instead of by calling the
// panel directly.
TEST(WindowInput, AScriptedClickAtTheOkButtonsPixelGoesThroughTheWindowAndClosesTheTaskPanel) {
    FD_NEED_X_SERVER();
    TempDir dir("fd_click");
    // The script fixes the pixel, so it must match the 1280 x 720 layout: the button's middle is
    // at (640, 516) there, and at another window size the same point could miss it.
    WriteFile(dir.path / "ok.script", "1 click 640 516\n");
    const fs::path trace = dir.path / "trace.jsonl";
    std::ostringstream out, err;
    RunEnvironment env;
    env.out = &out;
    env.err = &err;
    env.openWindow = client::OpenWindow;
    // A screenshot run steps at --dt, so the click lands at game second 1 exactly.
    const std::vector<std::string> args = {"--scene",        "MainScene",
                                           "--set",          "Level=0",
                                           "--script",       (dir.path / "ok.script").string(),
                                           "--seconds",      "1.5",
                                           "--trace",        trace.string(),
                                           "--trace-filter", "click,active",
                                           "--data-dir",     (dir.path / "data").string(),
                                           "--screenshot",   (dir.path / "after.png").string()};
    // A failed run ends the test here, with the program's own error text, because the trace read
    // below would mean nothing.
    ASSERT_EQ(RunFamilyday(args, env), 0) << err.str();

    std::ifstream in(trace);
    bool accepted = false, closed = false;
    // The trace holds one JSON record a line in the order things happened, which lets a single
    // pass check that the click came before the closing.
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e["kind"] == "click" && e["obj"] == "Canvas/InfoBox/OKButton" && e["accepted"] == true)
            accepted = true;
        if (e["kind"] == "active" && e["obj"] == "Canvas/InfoBox" && e["on"] == false) {
            EXPECT_TRUE(accepted) << "the panel closes because of the click";
            // The script clicks at second 1, so an earlier time would mean that something else
            // closed the panel.
            EXPECT_GE(e["t"].get<double>(), 1.0);
            closed = true;
        }
    }
    // Both flags are checked again after the loop: with an empty trace the checks inside it never
    // run.
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(closed);
}

TEST(WindowInput, AClickOnThePanelBesideTheButtonIsTakenByThePanelAndOnTheButtonClosesIt) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainScene", {{"Level", 0}});
    ASSERT_EQ(run.Error(), "");
    run.Frames(1);
    // A click on the panel beside the button: the panel takes it, nothing closes.
    run.Host().ClickAt({300, 516});
    run.Frames(3);
    EXPECT_TRUE(run.Obj("Canvas/InfoBox").ActiveSelf());
    // The button's place is worked out from the current screen size. At 1280 x 720 it is 220 wide
    // around x = 640, so it spans 530 to 750, and the earlier click at x = 300 was at the same
    // height but well to its left.
    const ScreenRect ok = ResolveRect(run.Obj("Canvas/InfoBox/OKButton"), run.Host().ScreenSize());
    run.Host().ClickAt(ok.Centre());
    run.Frames(3);
    EXPECT_FALSE(run.Obj("Canvas/InfoBox").ActiveSelf());
}

TEST(WindowInput, WalkingKeysMoveThePlayerAndLettingGoStopsIt) {
    FD_NEED_X_SERVER();
    struct Case {
        Key key;
        // Indexes straight into a glm::vec3, so it must stay within 0 to 2.
        int axis;  // 0 x, 2 z
        // Turns movement in the expected direction positive: for LeftArrow a move of -1.5 along x
        // becomes 1.5 and passes the same "more than 1" check as the other keys.
        float sign;
    };
    const Case cases[] = {
        {Key::W, 2, 1.0f}, {Key::UpArrow, 2, 1.0f}, {Key::D, 0, 1.0f}, {Key::LeftArrow, 0, -1.0f}};
    for (const auto& c : cases) {
        // A fresh run for each key, so no position, speed or held key carries over from the case
        // before.
        WindowedRun run("WalkTest");
        ASSERT_EQ(run.Error(), "");
        run.Frames(10);
        Transform& player = run.Obj("Player").GetTransform();
        // Copied by value after ten frames: movement while the scene starts is not counted, and
        // the copy stays put while the player walks.
        const glm::vec3 start = player.Position();
        // One key-down event has to last for all 60 frames; no repeats are sent.
        run.Host().PushKey(c.key, true);
        run.Frames(60);
        const glm::vec3 moved = player.Position();
        EXPECT_GT((moved[c.axis] - start[c.axis]) * c.sign, 1.0f) << KeyName(c.key);
        run.Host().PushKey(c.key, false);
        // Twenty frames are allowed for slowing down. The drift is then measured over the next
        // thirty, in all three directions.
        run.Frames(20);
        const glm::vec3 settled = player.Position();
        run.Frames(30);
        EXPECT_NEAR(glm::length(player.Position() - settled), 0.0f, 0.05f) << KeyName(c.key) << " released";
    }
}

TEST(WindowInput, SpaceAndShiftHoldTheJumpAndSprintButtonsAndEscapeIsTheBackKey) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainMenu");
    ASSERT_EQ(run.Error(), "");
    Input& input = run.GetWorld().GetInput();
    run.Host().PushKey(Key::Space, true);
    run.Host().PushKey(Key::LeftShift, true);
    run.Host().PushKey(Key::Escape, true);
    // Exactly one frame: the Down and Up queries tell of a change in the latest frame, so a second
    // frame before the checks would lose the press.
    run.Frames(1);
    EXPECT_TRUE(input.GetButtonDown(InputButton::Jump));
    EXPECT_TRUE(input.GetButton(InputButton::Sprint));
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    run.Host().PushKey(Key::Space, false);
    run.Frames(1);
    EXPECT_TRUE(input.GetButtonUp(InputButton::Jump));
    EXPECT_TRUE(input.GetButton(InputButton::Sprint));
    EXPECT_TRUE(input.GetKey(Key::Escape)) << "held keys stay down from frame to frame";
}

TEST(WindowInput, EscapeTappedBetweenTwoFramesOpensTheMenusExitPanel) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainMenu");
    ASSERT_EQ(run.Error(), "");
    run.Frames(5);
    // Checked first, so that the open panel at the end can only come from the tap.
    ASSERT_FALSE(run.Obj("ExitCanvas").ActiveSelf());
    run.Host().PushKey(Key::Escape, true);
    // No frame runs between press and release, so the key is already up when the next frame
    // starts. Input that looked just at the current key state would miss this tap.
    run.Host().PushKey(Key::Escape, false);
    run.Frames(3);
    EXPECT_TRUE(run.Obj("ExitCanvas").ActiveSelf()) << "a tap shorter than a frame is still a press";
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

TEST(WindowInput, AFingerTapOnTheOkButtonClosesTheTaskPanelOnce) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainScene", {{"Level", 0}});
    ASSERT_EQ(run.Error(), "");
    // Must be on before the tap, or there would be no click records to count at the end.
    run.GetWorld().GetTrace().SetKeepInMemory(true);
    run.Frames(1);
    const glm::vec2 screen(run.Host().ScreenSize());
    // SDL gives finger positions as fractions of the window, not pixels: (640, 516) on 1280 x 720
    // becomes about (0.5, 0.717). The screen size is converted to floats first to make this a
    // fractional division.
    const glm::vec2 ok =
        ResolveRect(run.Obj("Canvas/InfoBox/OKButton"), run.Host().ScreenSize()).Centre() / screen;
    // Down and then up, with the same touch and finger ids and at the same point, make one tap.
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 5;
        e.tfinger.x = ok.x;
        e.tfinger.y = ok.y;
        e.tfinger.pressure = 1.0f;
        // SDL copies the event into its queue, so the local variable may go out of scope before
        // the frames below handle it.
        SDL_PushEvent(&e);
    }
    run.Frames(3);
    EXPECT_FALSE(run.Obj("Canvas/InfoBox").ActiveSelf());
    EXPECT_EQ(run.GetWorld().GetTrace().Of("click").size(), 1u) << "one tap, one click";
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

TEST(WindowInput, APersonCanGoFromTheMenuIntoLevelZeroByMouseClicksAlone) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainMenu");
    ASSERT_EQ(run.Error(), "");
    run.dt = 0.05f;
    struct Step {
        double at;          // game seconds from launch
        const char* path;   // what the person clicks, at the middle of its rectangle on the screen
        const char* scene;  // the scene it is in
    };
    // Times must not decrease, since the clock only runs forward. The first click waits until 7.5
    // because the splash fills its bar for seven seconds.
    const Step steps[] = {
        {7.5, "MainCanvas/PlayButton", "MainMenu"},
        {9.0, "ModeCanvas/IndoorButton", "ModeSelection"},
        {9.5, "CharacterPanelIndoor/Character2", "ModeSelection"},
        {11.0, "Level00", "LevelSelector"},
        {14.0, "Canvas/InfoBox/OKButton", "MainScene"},
    };
    double clock = 0.0;
    for (const auto& s : steps) {
        // The small margin absorbs rounding in the summed steps, which could otherwise cost an
        // extra frame. At 0.05 a frame, 7.5 seconds take 150 frames and the next step, at 9.0,
        // takes 30 more.
        while (clock + 1e-6 < s.at) {
            run.Frames(1);
            clock += run.dt;
        }
        // Time spent waiting here is not added to the clock.
        run.WaitForAds();  // as a person waits for an interstitial to go before tapping on
        ASSERT_EQ(run.GetWorld().SceneName(), s.scene) << "before clicking " << s.path;
        SceneObject* target = run.GetWorld().Find(s.path);
        // The null test comes first, so a missing object fails with its path instead of being
        // dereferenced.
        ASSERT_TRUE(target && target->ActiveInHierarchy()) << s.path << " is on the screen";
        run.Host().ClickAt(ResolveRect(*target, run.Host().ScreenSize()).Centre());
    }
    run.Frames(10);
    EXPECT_EQ(run.GetWorld().SceneName(), "MainScene");
    EXPECT_FALSE(run.Obj("Canvas/InfoBox").ActiveSelf()) << "the task is confirmed";
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

TEST(WindowInput, AfterTheWindowIsResizedTheLayoutAndTheClicksFollowTheNewSize) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainScene", {{"Level", 0}});
    ASSERT_EQ(run.Error(), "");
    // The run has made its GL context current on this thread, which gives the test the window
    // without asking the host for it.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 960, 540);
    run.Host().KeepFrames(true);
    run.Frames(3);
    // The new size must have reached the host before the checks below, which all assume 960 x 540.
    ASSERT_EQ(run.Host().ScreenSize(), glm::ivec2(960, 540));
    EXPECT_EQ(run.Host().LastFrame().width, 960);
    // The OK button's middle on the smaller screen: three quarters of the way to it on the big one.
    const glm::vec2 ok = ResolveRect(run.Obj("Canvas/InfoBox/OKButton"), {960, 540}).Centre();
    EXPECT_NEAR(ok.x, 480.0f, 0.5f);
    EXPECT_NEAR(ok.y, 387.0f, 0.5f);
    // This point also tells the two layouts apart: at the old size the button began at x = 530, so
    // a hit test still using that layout would miss a click at x = 480.
    run.Host().ClickAt(ok);
    run.Frames(3);
    EXPECT_FALSE(run.Obj("Canvas/InfoBox").ActiveSelf());
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

TEST(WindowInput, AScriptOfClicksAtScreenPointsAndTypedKeysGoesFromTheMenuIntoLevelZerosFirstStep) {
    FD_NEED_X_SERVER();
    TempDir dir("fd_first_step");
    const fs::path trace = dir.path / "trace.jsonl";
    std::ostringstream out, err;
    RunEnvironment env;
    env.out = &out;
    env.err = &err;
    env.openWindow = client::OpenWindow;
    const std::vector<std::string> args = {
        "--window",       "1280x720",
        "--script",       std::string(FD_CONTENT_DIR) + "/scripts/window_first_step.script",
        "--trace",        trace.string(),
        "--trace-filter", "click,scene,trigger",
        "--data-dir",     (dir.path / "data").string(),
        "--screenshot",   (dir.path / "end.png").string()};
    ASSERT_EQ(RunFamilyday(args, env), 0) << err.str();

    std::vector<std::string> clicked;
    bool inTheKidsRoom = false;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        // Refused clicks are left out, and the order of the accepted ones is kept for the
        // comparison below.
        if (e["kind"] == "click" && e["accepted"] == true) clicked.push_back(e["obj"]);
        if (e["kind"] == "trigger" && e["obj"] == "Levels/Level00/KidsRoom" && e["other"] == "Players/Mom" &&
            e["phase"] == "enter")
            inTheKidsRoom = true;
    }
    // The whole list is compared, so a missing, extra or reordered click fails. The names are full
    // scene paths as the trace writes them.
    const std::vector<std::string> expected = {"MainCanvas/PlayButton", "ModeCanvas/IndoorButton",
                                               "CharacterPanelIndoor/Character2",
                                               "GridCanvas/LevelCanvas/Level00", "Canvas/InfoBox/OKButton"};
    EXPECT_EQ(clicked, expected);
    EXPECT_TRUE(inTheKidsRoom)
        << "the walking keys typed into the window took the parent into the kids' room";
}

}  // namespace
}  // namespace fd::test
