// The level's panels and outcomes in the real gameplay scene: success timetable, next and replay,
// failure and skip, pause and resume, the driving help, leaving the scene.
#include <gtest/gtest.h>

#include "engine/media/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdsSystem.h"
#include "game/driving/TriggerScript.h"
#include "game/level/GameManager.h"
#include "game/level/SetTimer.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

// Plays out how a level ends or is interrupted, and reads the result from active objects, the
// store, the log, the trace and the simulated ads. Level sets the ad mode and the score, starts
// the level and runs one step, so both are in place before the scene reads them. The tests then
// call the controller or press buttons, and let game time run to moments just before and after a
// scheduled event. Store and log outlast a scene change, which lets a test press Next or Replay
// and still check what was recorded.
struct Level : GameFixture {
    explicit Level(int level, int score = 0, const ads::AdsMode& adsMode = {}) {
        AdsSystem::Of(world).Simulator().SetMode(adsMode);  // before the launch's requests
        store.SetInt("TotalScore", score);
        StartLevel(level);
        Step();
    }
    // Uses the short form, which answers for the world that ran last. A test with two Levels
    // therefore finishes with the first before it builds the second.
    GameManager& Gm() { return *GameManager::Instance; }
    TriggerScript& Success() { return *Obj("GameController").GetComponent<TriggerScript>(); }
    BodyConstraints CarConstraints() { return Comp<RigidBody>("Car").constraints; }
    // Reads whether the Canvas component is enabled, which is separate from whether its object is
    // active.
    bool DriveCanvasOn() { return Comp<Canvas>("Canvas/DriveCanvas").IsEnabled(); }
    // Adds one for a clip named "Click" and nothing for other sounds, so the horn does not count.
    int Clicks() {
        int n = 0;
        for (const auto& p : Comp<AudioSource>("GameController").History()) n += p.clip.name == "Click";
        return n;
    }
};

TEST(SuccessSequence, CameraFirstPanelAtThreeRecordedAtFourCameraBackAtSix) {
    Level f(7, 1000);
    f.Press("Canvas/InfoBox/OKButton");
    f.Success().StayinParking();
    EXPECT_EQ(f.world.GetLog().Count("Success Fun"), 1);
    EXPECT_TRUE(f.Active("Players/Mom/SuccessCamera"));
    EXPECT_FALSE(f.Active("Cameras/MoveCamera"));
    EXPECT_FALSE(f.Active("Canvas/ButonsCanvas"));

    // The waits add up to 2.9, 3.1, 4.1 and 6.1 s from StayinParking, which brackets the panel at
    // 3 s and lands just past the record at 4 s and the camera's return at 6 s.
    f.StepSeconds(2.9);
    EXPECT_FALSE(f.Active("Canvas/SuccessBox"));
    f.StepSeconds(0.2);
    EXPECT_TRUE(f.Active("Canvas/SuccessBox"));
    EXPECT_TRUE(f.Active("Canvas/BannerImage"));
    EXPECT_EQ(f.world.GetLog().Count("After Success7"), 1);
    // The 500 points are stored with the panel at 3 s (1000 + 500), a second before the level
    // itself is recorded.
    EXPECT_EQ(f.store.GetInt("TotalScore"), 1500);
    EXPECT_EQ(f.CarConstraints(), BodyConstraints::FreezeAll);
    EXPECT_EQ(f.store.GetInt("Level"), 7) << "not recorded before 4 s";

    // The task panel has already shown an interstitial, so the check is for one more than now and
    // not for a total of one.
    const int shownBefore = AdsSystem::Of(f.world).Simulator().ShowCount(ads::AdSource::MobileInterstitial);
    f.StepSeconds(1.0);
    EXPECT_EQ(f.world.GetLog().Count("add1"), 1);
    EXPECT_EQ(AdsSystem::Of(f.world).Simulator().ShowCount(ads::AdSource::MobileInterstitial),
              shownBefore + 1)
        << "the end-of-level ad: the mobile-ads interstitial, renewed since the task panel's";
    EXPECT_EQ(f.store.GetInt("Level"), 8);
    EXPECT_EQ(f.store.GetInt("SavedLevel"), 8);
    EXPECT_TRUE(f.Active("Players/Mom/SuccessCamera"));

    f.StepSeconds(2.0);
    EXPECT_FALSE(f.Active("Players/Mom/SuccessCamera"));
    EXPECT_TRUE(f.Active("Cameras/MoveCamera"));
    EXPECT_FALSE(f.Active("Canvas/ButonsCanvas")) << "the controls stay hidden behind the panel";
}

TEST(SuccessSequence, LastLevelShowsOnlyTheFinalPanel) {
    Level f(19);
    f.Success().StayinParking();
    // One wait of 4.1 s passes both the panel at 3 s and the record at 4 s.
    f.StepSeconds(4.1);
    EXPECT_TRUE(f.Active("Canvas/SuccessBoxFinal"));
    EXPECT_FALSE(f.Active("Canvas/SuccessBox"));
    EXPECT_FALSE(f.Active("Canvas/BannerImage"));
    // Winning the last level stores 20 although no such level exists; LevelStart checks that the
    // scene can start with that number.
    EXPECT_EQ(f.store.GetInt("Level"), 20);
    EXPECT_EQ(f.store.GetInt("SavedLevel"), 20);
    EXPECT_EQ(f.store.GetInt("TotalScore"), 500);
}

TEST(SuccessSequence, RunningItTwiceInOneSceneStoresTheStartScorePlus500Once) {
    Level f(2, 300);
    f.Success().StayinParking();
    f.Success().StayinParking();
    EXPECT_EQ(f.world.GetLog().Count("Success Fun"), 2);
    f.StepSeconds(6.5);
    EXPECT_EQ(f.world.GetLog().Count("After Success2"), 2);
    // Both runs add to the score the scene started with: 300 + 500 = 800 each time. Adding to the
    // stored score would give 1300.
    EXPECT_EQ(f.store.GetInt("TotalScore"), 800);
}

// The panel opens at 3 s and the level is recorded at 4 s: a press on Next or Replay in that second
// records it first, so the level just won is not lost; after 4 s the press finds it recorded already.
// The end-of-level ad point ("add1" on an odd level) runs with the record, once either way.
struct QuickPressCase {
    const char* button;
    double pressAt;  // seconds into the success sequence
    // 0 for a press before the record at 4 s and 1 after it, which proves the press falls on the
    // intended side.
    int adsBeforePress;
    const char* scene;
    int storedLevel;  // "Level" once the scene has changed
};

void PrintTo(const QuickPressCase& c, std::ostream* os) {
    *os << c.button << " at " << c.pressAt << " s";
}

class QuickPress : public ::testing::TestWithParam<QuickPressCase> {};

// The two Next cases and the two Replay cases differ only in the side of the 4 s mark, and must
// end with the same stored values.
TEST_P(QuickPress, APressOnTheSuccessPanelNeverLosesTheLevelAndRecordsItOnce) {
    const QuickPressCase c = GetParam();
    GameFixture f;
    f.store.SetInt("SavedLevel", 7);  // level 7 is being played, so it is unlocked
    f.StartLevel(7);
    f.Step();
    GameManager::Instance->Require<TriggerScript>().StayinParking();
    f.StepSeconds(c.pressAt);
    ASSERT_TRUE(f.Active("Canvas/SuccessBox"));
    ASSERT_EQ(f.world.GetLog().Count("add1"), c.adsBeforePress);
    f.Press(std::string("Canvas/SuccessBox/") + c.button);
    f.Step();
    EXPECT_EQ(f.world.SceneName(), c.scene);
    // Carries the early press from 3.5 s to beyond 5.5 s, so a scheduled record that survived the
    // scene change would show up in the counts below.
    f.StepSeconds(2.0);
    // Next leaves the stored level at 8. Replay sets it back to 7 so that the same level loads,
    // while SavedLevel keeps 8.
    EXPECT_EQ(f.store.GetInt("Level"), c.storedLevel);
    EXPECT_EQ(f.store.GetInt("SavedLevel"), 8) << "the level won stays unlocked";
    EXPECT_EQ(f.world.GetLog().Count("add1"), 1);
}

INSTANTIATE_TEST_SUITE_P(SuccessPanel, QuickPress,
                         ::testing::Values(QuickPressCase{"NextButton", 3.5, 0, "LevelSelector", 8},
                                           QuickPressCase{"NextButton", 4.5, 1, "LevelSelector", 8},
                                           QuickPressCase{"ReplayButton", 3.5, 0, "MainScene", 7},
                                           QuickPressCase{"ReplayButton", 4.5, 1, "MainScene", 7}));

// A press and the scheduled record in one frame (the click is delivered first, the scheduled run
// comes later in the frame, before the scene changes): the level is recorded and its ad shown once.
TEST(SuccessPanel, TheScheduledRecordAfterAQuickPressDoesNotRecordAgain) {
    GameFixture f;
    f.StartLevel(3);
    f.Step();
    GameManager& gm = *GameManager::Instance;
    gm.Require<TriggerScript>().StayinParking();
    f.StepSeconds(3.5);
    f.Press("Canvas/SuccessBox/NextButton");
    // No step has run since the press, so the record is made inside the button's own handler and
    // not by the schedule.
    ASSERT_EQ(f.store.GetInt("Level"), 4);
    f.store.SetInt("Level", 3);  // so a second record would show
    // Called by hand in the place of the scheduled run, in the same frame as the press. Level must
    // stay at the 3 just written, and the ad point must not be logged again.
    gm.LevelComplete();
    EXPECT_EQ(f.store.GetInt("Level"), 3);
    EXPECT_EQ(f.world.GetLog().Count("add1"), 1);
}

// Next pressed with no success behind it (no panel up) records nothing: only a won level is kept.
TEST(SuccessPanel, NextWithoutASuccessRecordsNothing) {
    Level f(5);
    f.Gm().SuccessNext();
    f.Step();
    EXPECT_EQ(f.world.SceneName(), "LevelSelector");
    EXPECT_EQ(f.store.GetInt("Level"), 5);
    // 0 is what GetInt gives for a key that was not stored: SavedLevel has not been written at
    // all.
    EXPECT_EQ(f.store.GetInt("SavedLevel"), 0);
}

TEST(SuccessPanel, NextAfterLevelNineLiftsTheFirstModeLockAndNoOtherLevelDoes) {
    // Level 9 with a neighbour on either side, so a lock lifted one level early or late would
    // fail.
    for (int level : {8, 9, 10}) {
        Level f(level);
        f.Gm().SuccessNext();
        // Read before the step, because the step is what changes the scene and its GameController
        // with it.
        EXPECT_EQ(f.Clicks(), 0) << "no click sound";
        f.Step();
        EXPECT_EQ(f.store.GetInt("Unlocked"), level == 9 ? 1 : 0) << "level " << level;
        EXPECT_EQ(f.world.SceneName(), "LevelSelector");
    }
}

TEST(SuccessPanel, ReplayAfterARecordedSuccessPlaysTheSameLevelAndKeepsProgress) {
    Level f(4);
    f.Success().StayinParking();
    f.StepSeconds(4.5);
    ASSERT_EQ(f.store.GetInt("SavedLevel"), 5);
    f.Press("Canvas/SuccessBox/ReplayButton");
    f.Step();
    // The record at 4 s had moved Level to 5. Replay takes it back to 4 but leaves SavedLevel, so
    // playing again costs no progress.
    EXPECT_EQ(f.store.GetInt("Level"), 4);
    EXPECT_EQ(f.store.GetInt("SavedLevel"), 5);
    EXPECT_TRUE(f.Active("Levels/Level04"));
}

TEST(FailureAndSkip, SkipNoEndsInTheFailurePanelAndSkipYesOnlyClosesTheOffer) {
    Level f(3);
    f.Press("Canvas/InfoBox/OKButton");
    f.Gm().SkipWindow();
    EXPECT_TRUE(f.Active("Canvas/SkipBox"));
    EXPECT_FALSE(f.Active("Canvas/FailedBox"));
    f.Press("Canvas/SkipBox/NoButton");
    EXPECT_FALSE(f.Active("Canvas/SkipBox"));
    EXPECT_TRUE(f.Active("Canvas/FailedBox"));
    // The car was frozen when the offer opened and has to stay so through the change of panel.
    EXPECT_EQ(f.CarConstraints(), BodyConstraints::FreezeAll);

    Level g(3);
    g.Press("Canvas/InfoBox/OKButton");
    g.Gm().SkipWindow();
    // No step follows, so this sees just the immediate effect of Yes: the offer closes and nothing
    // replaces it yet. The next test follows the video to its end.
    g.Gm().SkipYes();
    EXPECT_FALSE(g.Active("Canvas/SkipBox"));
    EXPECT_FALSE(g.Active("Canvas/FailedBox"));
    EXPECT_FALSE(g.Active("Canvas/Joystick")) << "the controls stay hidden";
    EXPECT_EQ(g.CarConstraints(), BodyConstraints::FreezeAll);
}

// The skip offer's Yes plays a rewarded video: watched to its end, the level ends as skipped (passed
// without the score of a win, a panel to go on); closed early or with none to show, the offer comes back
// saying why, so the player is never left without a button.
TEST(FailureAndSkip, YesPlaysAVideoAndOnlyAVideoWatchedToItsEndSkipsTheLevel) {
    struct Case {
        const char* name;
        ads::AdFill videoFill;
        bool userSkips;
        bool skipped;
        const char* notice;
    };
    const Case cases[] = {
        {"watched", ads::AdFill::Ready(), false, true, ""},
        {"closed early", ads::AdFill::Ready(), true, false, "Watch the video to the end to skip this level."},
        {"no video", ads::AdFill::Never(), false, false, "No video right now. Try again in a moment."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads::AdsMode mode;
        mode.For(ads::AdSource::Video) = c.videoFill;
        mode.skipVideos = c.userSkips;
        // The mode is complete before the constructor runs, because the launch already sends its
        // ad requests.
        Level f(9, 1000, mode);
        f.Press("Canvas/InfoBox/OKButton");
        f.StepSeconds(3.0);
        f.Gm().ShowFailedBox();
        f.Press("Canvas/FailedBox/SkipButton");
        f.Press("Canvas/SkipBox/YesButton");
        EXPECT_FALSE(f.Active("Canvas/SkipBox")) << "the offer closes while the video plays";
        // Long enough for the video to finish or be closed, and for the answer to reach the
        // panels.
        f.StepSeconds(8.0);
        EXPECT_EQ(f.Active("Canvas/SkippedBox"), c.skipped);
        EXPECT_EQ(f.Active("Canvas/SkipBox"), !c.skipped) << "the player is never left without a panel";
        EXPECT_EQ(f.Active("Canvas/SkipBox/Notice"), !c.skipped);
        if (!c.skipped) {
            EXPECT_EQ(f.Comp<TextLabel>("Canvas/SkipBox/Notice").Text(), c.notice);
        }
        // A skip moves both numbers from 9 to 10. Without one, Level keeps 9 and SavedLevel reads
        // 0 because nothing was stored.
        EXPECT_EQ(f.store.GetInt("Level"), c.skipped ? 10 : 9);
        EXPECT_EQ(f.store.GetInt("SavedLevel"), c.skipped ? 10 : 0);
        EXPECT_EQ(f.store.GetInt("TotalScore"), 1000) << "a skip earns no points";
        EXPECT_EQ(f.world.GetLog().Count("Skipped level 9"), c.skipped ? 1 : 0);
        // The success sequence logs this line with its panel, so a count of 0 shows that a skip
        // does not pass through it.
        EXPECT_EQ(f.world.GetLog().Count("After Success9"), 0);
        EXPECT_FALSE(f.Active("Canvas/Joystick"));
        EXPECT_EQ(f.CarConstraints(), BodyConstraints::FreezeAll);
        if (c.skipped) {
            f.Press("Canvas/SkippedBox/NextButton");
            f.Step();
            EXPECT_EQ(f.world.SceneName(), "LevelSelector");
            EXPECT_EQ(f.store.GetInt("Unlocked"), 1) << "going on past level 9 lifts the mode lock, as a win does";
        } else {
            // After a failed video the offer must still work in full: No leads on to the failure
            // panel.
            f.Press("Canvas/SkipBox/NoButton");
            EXPECT_TRUE(f.Active("Canvas/FailedBox"));
        }
    }
}

TEST(PauseAndResume, ResumeWhileWalkingKeepsTheCarFrozenAndWhileDrivingReleasesIt) {
    Level walking(3);
    walking.Press("Canvas/InfoBox/OKButton");
    walking.Gm().Pause();
    // Pause leaves game time running, so the test stops it by hand; otherwise the check for 1
    // after Resume would pass without Resume doing anything.
    walking.world.SetTimeScale(0.0f);
    walking.Gm().Resume();
    EXPECT_FALSE(walking.Active("Canvas/PauseBox"));
    EXPECT_TRUE(walking.Active("Canvas/Joystick"));
    EXPECT_FALSE(walking.DriveCanvasOn());
    EXPECT_EQ(walking.CarConstraints(), BodyConstraints::FreezeAll);
    EXPECT_EQ(walking.world.GetTime().timeScale, 1.0f);

    Level driving(5);
    driving.Press("Canvas/InfoBox/OKButton");
    driving.Obj("Players/Mom").SetActive(false);  // sitting in the car
    driving.Gm().Pause();
    driving.world.SetTimeScale(0.0f);
    driving.Gm().Resume();
    EXPECT_TRUE(driving.DriveCanvasOn());
    // On foot the car stays at FreezeAll; here Resume has to clear the constraints, or the player
    // would sit in a car that cannot move.
    EXPECT_EQ(driving.CarConstraints(), BodyConstraints::None);
    EXPECT_FALSE(driving.Active("Canvas/Joystick")) << "no walking controls while in the car";
    EXPECT_TRUE(driving.Active("Canvas/ButonsCanvas"));
    EXPECT_EQ(driving.world.GetTime().timeScale, 1.0f);
}

TEST(PauseAndResume, PauseDoesNotStopGameTimeSoATimerCanFailBehindIt) {
    Level f(6);
    SceneObject& mom = f.Obj("Players/Mom");
    // Mom is switched off while the timer is added and its fields are filled, and on again only
    // then, so the timer does not start half set up.
    mom.SetActive(false);
    auto& timer = mom.AddComponent<SetTimer>();
    timer.TimerText = f.Obj("Canvas/ScoreText").GetComponent<TextLabel>();
    timer.TimerVal = 1.0f;
    mom.SetActive(true);
    f.Gm().Pause();
    // Half a second more than the timer's 1 s. Had Pause stopped game time, the timer would not
    // have run out.
    f.StepSeconds(1.5);
    EXPECT_TRUE(f.Active("Canvas/PauseBox"));
    EXPECT_TRUE(f.Active("Canvas/FailedBox"));
    // A timer that has run out is switched off, so it cannot fail the level again on a later
    // frame.
    EXPECT_FALSE(timer.IsEnabled());
}

TEST(DrivingHelp, FreezesGameTimeUntilClosed) {
    Level f(5);
    f.Gm().ShowDriveControls();
    EXPECT_TRUE(f.Active("Canvas/DriveControlsPopup"));
    EXPECT_TRUE(f.Active("Canvas/ControlsButton0"));
    EXPECT_EQ(f.world.GetTime().timeScale, 0.0f);
    f.Press("Canvas/ControlsButton1");
    EXPECT_FALSE(f.Active("Canvas/DriveControlsPopup"));
    // The ControlsButton objects sit beside the popup and not under it, so closing the popup has
    // to hide them separately.
    EXPECT_FALSE(f.Active("Canvas/ControlsButton2"));
    EXPECT_EQ(f.world.GetTime().timeScale, 1.0f);
}

TEST(Leaving, HomeLoadsTheMainMenuAndRestartReloadsTheLevel) {
    Level f(12);
    f.Press("Canvas/PauseBox/RestartButton");  // buttons under an inactive panel are refused
    f.Step();
    EXPECT_EQ(f.world.SceneName(), "MainScene");
    EXPECT_EQ(f.Clicks(), 0);
    f.Gm().Pause();
    // The same kind of press that was refused above goes through now, because Pause has opened the
    // panel.
    f.Press("Canvas/PauseBox/HomeButton");
    f.Step();
    EXPECT_EQ(f.world.SceneName(), "MainMenu");
}

TEST(SmallActions, HornAndClickVolumesPromoLinksAndRating) {
    Level f(1);
    f.Gm().HornPlay();
    const auto& played = f.Comp<AudioSource>("GameController").History();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip.name, "Horn");
    EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
    f.world.GetTrace().Clear();
    f.Gm().Promo2();
    const auto urls = f.world.GetTrace().Of("url");
    ASSERT_EQ(urls.size(), 1u);
    // rfind with start position 0 can match only at the front, so this tests for a prefix and
    // leaves the rest of the link open.
    EXPECT_EQ(urls[0]["url"].get<std::string>().rfind("market://details?id=", 0), 0u);
    f.Obj("Canvas/RateBox").SetActive(true);
    f.Gm().NoRate();
    EXPECT_FALSE(f.Active("Canvas/RateBox"));
    // The single click comes after horn, promo link and rating together, so no more than one of
    // the three calls may play it.
    EXPECT_EQ(f.Clicks(), 1);
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

TEST(SuccessSequence, AScoreAtTheTopOfTheRangeStaysThereInsteadOfWrappingNegative) {
    GameFixture f;
    // This is 47 below the largest 32-bit int. Adding 500 would pass it by 453, so the sum has to
    // stop at 2147483647.
    f.store.SetInt("TotalScore", 2147483600);
    f.StartLevel(2);
    f.Step();
    // Called directly, without the sequence and its 3 s wait, since this is the step that stores
    // the score.
    GameManager::Instance->ShowSuccessBox();
    EXPECT_EQ(f.store.GetInt("TotalScore"), 2147483647);
}

}  // namespace
}  // namespace fd::test
