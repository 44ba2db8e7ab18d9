// The level timer and the captioned cut scene, on the real gameplay scene.
#include <gtest/gtest.h>

#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/level/CuScene.h"
#include "game/level/GameManager.h"
#include "game/level/SetTimer.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

// Fixture for the timer tests: it starts level 6 and puts a SetTimer on the Players/Mom object
// with the given number of seconds. The component is added while Mom is inactive, so both
// TimerText and TimerVal are set before the object wakes again.
struct Timed : GameFixture {
    explicit Timed(float seconds) {
        StartLevel(6);
        SceneObject& mom = Obj("Players/Mom");
        // The timer wakes with its label set, as a scene would give it.
        mom.SetActive(false);
        timer = &mom.AddComponent<SetTimer>();
        timer->TimerText = Obj("Canvas/ScoreText").GetComponent<TextLabel>();
        timer->TimerVal = seconds;
        mom.SetActive(true);
        // Cleared last, so that Failures() counts only what happens after the setup and not panel
        // changes recorded while the level started.
        world.GetTrace().Clear();
    }
    std::string Label() { return Comp<TextLabel>("Canvas/ScoreText").Text(); }
    // Counts the trace events that switch the failure panel on. Reading the panel's state would
    // show only that the level failed; counting the events also shows a second failure on top of
    // the first.
    int Failures() {
        int n = 0;
        for (const auto& e : world.GetTrace().Of("active"))
            n += e["obj"] == "Canvas/FailedBox" && e["on"] == true;
        return n;
    }
    SetTimer* timer = nullptr;
};

TEST(LevelTimer, ShowsWholeSecondsAndFailsTheLevelOnceAboutSixtySecondsLater) {
    Timed f(60.0f);
    f.dt = 0.02f;  // one physics step per frame
    f.Step();
    // One step of 0.02 s leaves about 59.98 s, and the label shows the whole part, 59, not the
    // rounded 60.
    EXPECT_EQ(f.Label(), "59");
    // 59.02 s have now run, so about 0.98 s are left and the panel must still be closed. The next
    // second brings the total to 60.02 s, just past the end.
    f.StepSeconds(59.0);
    EXPECT_FALSE(f.Active("Canvas/FailedBox"));
    f.StepSeconds(1.0);
    EXPECT_TRUE(f.Active("Canvas/FailedBox"));
    // TimeEnd is still false after the level has failed, so it cannot be read as the sign that the
    // time ran out.
    EXPECT_FALSE(f.timer->TimeEnd);
    // Five more seconds with the time used up: the count must stay at 1, so the failure is not
    // repeated each frame.
    f.StepSeconds(5.0);
    EXPECT_EQ(f.Failures(), 1);
}

TEST(LevelTimer, StartingAtZeroFailsInTheFirstStepAndNeverWritesTheLabel) {
    Timed f(0.0f);
    f.dt = 0.02f;
    // The text the scene gave the label is saved and compared, so the test does not depend on what
    // that text is.
    const std::string before = f.Label();
    f.Step();
    EXPECT_TRUE(f.Active("Canvas/FailedBox"));
    EXPECT_EQ(f.Label(), before);
}

TEST(LevelTimer, AStartValueBeyondWholeNumbersShowsTheLargestOneInsteadOfOverflowing) {
    Timed f(1e12f);
    f.dt = 0.02f;
    f.Step();
    // 1e12 does not fit a 32-bit int. Floats just below 2^31 lie 128 apart, so the largest one
    // that still fits is 2147483648 - 128 = 2147483520.
    EXPECT_EQ(f.Label(), "2147483520");
    EXPECT_FALSE(f.Active("Canvas/FailedBox"));
}

TEST(LevelTimer, DisabledBySkipOfferOrFailurePanelItNeverFails) {
    Timed f(1.0f);
    GameManager::Instance->SkipWindow();
    EXPECT_FALSE(f.timer->IsEnabled());
    // Three seconds are well past the timer's one second, so a timer that was still counting would
    // have failed the level by now.
    f.StepSeconds(3.0);
    EXPECT_EQ(f.Failures(), 0);
}

TEST(LevelTimer, StandsStillWhileTheDrivingHelpFreezesTime) {
    Timed f(1.0f);
    GameManager::Instance->ShowDriveControls();
    // Five frozen seconds must use up nothing of the timer's single second. After the help is
    // hidden, 1.1 s cover that full second with a little to spare.
    f.StepSeconds(5.0);
    EXPECT_FALSE(f.Active("Canvas/FailedBox"));
    GameManager::Instance->HideDriveControls();
    f.StepSeconds(1.1);
    EXPECT_TRUE(f.Active("Canvas/FailedBox"));
}

// Level 9's countdown sits on the player, where the failure panel and the skip offer stop it; serving
// the lunch stops it too; no other level of the day has one.
TEST(LevelTimerInTheDay, LevelNinesCountdownIsOnThePlayerWhereTheFailurePanelAndTheSkipOfferStopIt) {
    struct Case {
        const char* name;
        void (*stop)(GameFixture&);
    };
    const Case cases[] = {
        {"failure panel", [](GameFixture&) { GameManager::Instance->ShowFailedBox(); }},
        {"skip offer", [](GameFixture&) { GameManager::Instance->SkipWindow(); }},
        {"lunch served", [](GameFixture& f) { f.Obj("Levels/Level09/LunchTimer").SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        f.StartLevel(9);
        f.Step();
        SetTimer* timer = f.Obj("Players/Mom").GetComponent<SetTimer>();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(f.Obj("Levels/Level09/LunchTimer").GetComponent<SetTimer>(), nullptr);
        EXPECT_TRUE(timer->IsEnabled());
        EXPECT_TRUE(f.Active("Canvas/TimerText"));
        f.StepSeconds(1.0);
        EXPECT_EQ(f.Comp<TextLabel>("Canvas/TimerText").Text(), "178");
        c.stop(f);
        EXPECT_FALSE(timer->IsEnabled());
        const float left = timer->TimerVal;
        f.StepSeconds(2.0);
        EXPECT_EQ(timer->TimerVal, left) << "stopped where it was";
    }
    for (int level : {0, 5, 8, 10}) {
        GameFixture f;
        f.StartLevel(level);
        f.Step();
        EXPECT_EQ(f.Obj("Players/Mom").GetComponent<SetTimer>(), nullptr) << "level " << level;
    }
}

// Fixture that gives the controller of level 1 a CuScene with two captions and two data objects.
// As in Timed, the component is added while its object is off, so its lists and its seconds are in
// place when it wakes.
struct CutScene : GameFixture {
    explicit CutScene(int seconds) {
        StartLevel(1);
        SceneObject& gm = Obj("GameController");
        for (int i = 0; i < 2; ++i) {
            captions[i] = &world.CreateObject("Caption" + std::to_string(i)).AddComponent<TextLabel>();
            // Captions start hidden, so one that is seen later must have been shown by the cut
            // scene.
            captions[i]->Object().SetActive(false);
            data[i] = &world.CreateObject("CutData" + std::to_string(i));
        }
        // Closed by hand, so that finding the panel open later shows that the cut scene opened it.
        Obj("Canvas/InfoBox").SetActive(false);
        gm.SetActive(false);
        auto& cut = gm.AddComponent<CuScene>();
        cut.InfoText = {captions[0], captions[1]};
        cut.CutSceneData = {data[0], data[1]};
        cut.seconds = seconds;
        gm.SetActive(true);  // wakes the cut scene; the controller woke at load and does not again
    }
    TextLabel* captions[2] = {};
    SceneObject* data[2] = {};
};

TEST(CutSceneCaptions, EachCaptionStaysItsSecondsThenTheTaskPanelComes) {
    CutScene f(2);
    EXPECT_TRUE(f.captions[0]->Object().ActiveSelf());
    EXPECT_FALSE(f.Active("Canvas/ButonsCanvas"));
    f.StepSeconds(1.9);
    EXPECT_FALSE(f.captions[1]->Object().ActiveSelf());
    // 2.1 s after the start the first caption's 2 s are over, and the second caption has replaced
    // it. The second one's own 2 s end at 4 s, so the check at 4.1 s finds the panel open.
    f.StepSeconds(0.2);
    EXPECT_TRUE(f.captions[1]->Object().ActiveSelf());
    EXPECT_FALSE(f.captions[0]->Object().ActiveSelf());
    EXPECT_FALSE(f.Active("Canvas/InfoBox"));
    f.StepSeconds(2.0);
    EXPECT_TRUE(f.Active("Canvas/InfoBox"));
    EXPECT_FALSE(f.data[0]->ActiveSelf());
    EXPECT_FALSE(f.data[1]->ActiveSelf());
    EXPECT_TRUE(f.Active("Parking/ParkingObject0"));
}

TEST(CutSceneCaptions, WithZeroSecondsTheHandOverComesWithinTwoFrames) {
    CutScene f(0);
    f.Step(2);
    EXPECT_TRUE(f.Active("Canvas/InfoBox"));
    // The last caption is still on after the hand-over, which opens the panel without switching
    // that caption off.
    EXPECT_TRUE(f.captions[1]->Object().ActiveSelf());
}

TEST(CutSceneCaptions, FrozenTimeHoldsTheCaption) {
    CutScene f(2);
    f.world.SetTimeScale(0.0f);
    // Many frames pass while scaled time stands still, so the caption's 2 s do not run down.
    f.Step(600);
    EXPECT_TRUE(f.captions[0]->Object().ActiveSelf());
    EXPECT_FALSE(f.captions[1]->Object().ActiveSelf());
}

// In the day, only level 17 opens with a cut scene: its CuScene comes onto the controller with the
// level, plays its captions over the living room with the task panel still closed, and hands over to
// the panel; every other level starts with its panel open and no cut scene. A replay of the level brings a
// fresh one that plays again.
TEST(CutSceneInTheDay, OnlyLevelSeventeenOpensWithItsCutSceneOncePerStart) {
    // The neighbours 16 and 18 are checked along with 17, each in a fixture of its own so that
    // nothing carries over from one start to the next.
    for (int level : {16, 17, 18}) {
        GameFixture f;
        f.StartLevel(level);
        EXPECT_EQ(f.Obj("GameController").GetComponents<CuScene>().size(), level == 17 ? 1u : 0u)
            << "level " << level;
        EXPECT_EQ(f.Active("Canvas/InfoBox"), level != 17) << "level " << level;
    }
    GameFixture f;
    f.StartLevel(17);
    // The second pass repeats every check after a restart. Objects are looked up by path each
    // time, because pointers kept from the first pass would belong to the scene before the
    // restart.
    for (int play = 0; play < 2; ++play) {
        EXPECT_TRUE(f.Active("Levels/Level17/CutScene/Caption1"));
        EXPECT_TRUE(f.Active("Levels/Level17/CutSceneCamera"));
        EXPECT_FALSE(f.Active("Canvas/ButonsCanvas"));
        EXPECT_FALSE(f.Active("Canvas/InfoBox"));
        f.StepSeconds(2.1);
        EXPECT_TRUE(f.Active("Levels/Level17/CutScene/Caption2"));
        EXPECT_FALSE(f.Active("Canvas/InfoBox"));
        EXPECT_FALSE(f.Obj("Levels/Level17/CutScene/Caption1").ActiveSelf());
        f.StepSeconds(2.0);
        EXPECT_FALSE(f.Active("Levels/Level17/CutScene"));
        EXPECT_FALSE(f.Active("Levels/Level17/CutSceneCamera"));
        EXPECT_TRUE(f.Active("Canvas/InfoBox"));
        EXPECT_FALSE(f.Active("Canvas/Joystick"));
        // An exact count, also in the second pass: a CuScene left over from the first play would
        // make it 2.
        EXPECT_EQ(f.Obj("GameController").GetComponents<CuScene>().size(), 1u);
        GameManager::Instance->Restart();
        f.Step();
        // An assertion that ends the test, since the next pass looks up its objects in this scene.
        ASSERT_EQ(f.world.SceneName(), "MainScene");
    }
}

}  // namespace
}  // namespace fd::test
