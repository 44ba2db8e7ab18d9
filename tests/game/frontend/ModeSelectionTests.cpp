// The mode selection: where each mode leads, the character choice on the way, the two locks and the
// rewarded-video offer that lifts them, and the back key.
#include <gtest/gtest.h>

#include "engine/view/FrameView.h"
#include "engine/view/SpritePalette.h"
#include "game/ads/AdsSystem.h"
#include "game/frontend/CLManager.h"
#include "game/frontend/ModeSelection.h"
#include "game/level/GameManager.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

// The mode screen over a prepared store. A zero argument leaves its key out altogether, so the
// plain Modes starts from a fresh store. The keys are written before the load, and tests that
// expect a hidden lock step a frame first.
struct Modes : GameFixture {
    explicit Modes(int unlocked = 0, int unlocked1 = 0) {
        if (unlocked) store.SetInt("Unlocked", unlocked);
        if (unlocked1) store.SetInt("Unlocked1", unlocked1);
        Load("ModeSelection");
    }
    // Looked up anew on each call and dereferenced without a check, so it may be used only while
    // the ModeSelection scene is loaded.
    ModeSelection& Screen() { return *Obj("ModeController").GetComponent<ModeSelection>(); }
    ads::AdSimulator& Sim() { return AdsSystem::Of(world).Simulator(); }
    bool LockShown() { return Active("ModeCanvas/Lock"); }
    bool Lock1Shown() { return Active("ModeCanvas/Lock1"); }
};

// The offer over the mode screen is drawn after everything of the screen it covers, in its own
// opaque colour, so neither a mode's name nor a lock shows through it; and the lock laid over a mode
// leaves the mode's name readable below it.
TEST(ModeScreenDrawing, TheOfferPopupIsOpaqueOverTheModesAndTheLockLeavesTheNameClear) {
    Modes f;
    f.Screen().WatchVideocanvas();
    f.StepSeconds(0.5);
    SpritePalette palette;
    ASSERT_EQ(palette.LoadFile(FD_CONTENT_DIR "/ui/sprites.json").Error(), "");
    const FrameView view = BuildFrameView(f.world, {1280, 720}, &palette);
    // The widget count stands for "not found", so the assertion below stops the test before the
    // index is used. The position in view.widgets is the drawing order: a later widget lies over
    // an earlier one.
    std::size_t panelAt = view.widgets.size();
    for (std::size_t i = 0; i < view.widgets.size(); ++i)
        if (view.widgets[i].object->Path() == "WatchVideoCanvas/OfferPanel") panelAt = i;
    ASSERT_LT(panelAt, view.widgets.size()) << "the offer is not drawn";
    const WidgetDraw& panel = view.widgets[panelAt];
    // The w component is the alpha; anything below 1 would let the mode names show through.
    EXPECT_EQ(panel.colour.w, 1.0f) << "the offer is see-through";
    int covered = 0;
    for (std::size_t i = 0; i < view.widgets.size(); ++i) {
        const WidgetDraw& w = view.widgets[i];
        // Only the mode screen's texts whose centre lies under the panel matter here. The rfind
        // from position 0 is a test for the path's beginning.
        if (w.object->Path().rfind("ModeCanvas/", 0) != 0 || w.kind != WidgetKind::Text) continue;
        if (!panel.drawRect.Contains(w.drawRect.Centre())) continue;
        ++covered;
        EXPECT_LT(i, panelAt) << w.object->Path() << " is drawn over the offer";
    }
    // Without this minimum the loop would also pass if the panel had moved away and covered no
    // text at all.
    EXPECT_GE(covered, 2) << "the offer covers the mode names under it";

    // The lock's word and the mode's name do not share a line.
    const ScreenRect name = ResolveRect(f.Obj("ModeCanvas/OutdoorButton/Label"), {1280, 720});
    const ScreenRect locked = ResolveRect(f.Obj("ModeCanvas/Lock/Label"), {1280, 720});
    // One rectangle has to end at or before the height where the other begins, whichever of the
    // two is on top. Their horizontal positions do not count.
    EXPECT_TRUE(locked.Max().y <= name.min.y || name.Max().y <= locked.min.y);
}

TEST(ModeChoice, EachModeLeadsToItsSceneWhateverTheLocks) {
    struct Case {
        // The mode methods are called through member pointers instead of button presses, which
        // goes past both the locks and the character choice.
        void (ModeSelection::*op)();
        int mode;
        const char* scene;
    };
    const Case cases[] = {{&ModeSelection::InDoor, 1, "LevelSelector"},
                          {&ModeSelection::OutDoor, 2, "LevelSelectorOutdoor"},
                          {&ModeSelection::Free, 3, "MainScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Modes f;  // fresh store: both locks show
        ASSERT_TRUE(f.LockShown());
        ASSERT_TRUE(f.Lock1Shown());
        (f.Screen().*c.op)();
        f.Step();
        EXPECT_EQ(ModeSelection::Modes.In(f.world), c.mode);
        EXPECT_EQ(f.world.SceneName(), c.scene);
    }
}

// The mode button only opens its character panel; the scene changes once a character is pressed.
// Characters are numbered from 1 on the buttons but from 0 in GamePlay::count, so Character3 is
// stored as 2.
TEST(ModeChoice, IndoorAndOutdoorAskForTheCharacterOnTheWayToTheirGrid) {
    struct Case {
        const char* modeButton;
        const char* character;
        int mode;
        int count;
        const char* scene;
    };
    const Case cases[] = {
        {"ModeCanvas/IndoorButton", "CharacterPanelIndoor/Character3", 1, 2, "LevelSelector"},
        {"ModeCanvas/OutdoorButton", "CharacterPanelOutdoor/Character1", 2, 0, "LevelSelectorOutdoor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeButton);
        Modes f;
        f.Press(c.modeButton);
        f.Step();
        EXPECT_EQ(f.world.SceneName(), "ModeSelection") << "the character choice comes first";
        f.Press(c.character);
        f.Step();
        EXPECT_EQ(ModeSelection::Modes.In(f.world), c.mode);
        EXPECT_EQ(GamePlay::count.In(f.world), c.count);
        EXPECT_EQ(f.world.GetLog().Count("aya ha fun ma"), 1);
        // The choice logs its count as a bare number, so the text looked for is "2" in the first
        // case and "0" in the second.
        EXPECT_EQ(f.world.GetLog().Count(std::to_string(c.count)), 1);
        EXPECT_EQ(f.world.SceneName(), c.scene);
    }
}

TEST(ModeChoice, CharacterChosenBeforeAnyModeIsRecordedAndLoadsNothing) {
    Modes f;
    ASSERT_EQ(ModeSelection::Modes.In(f.world), 0);
    // The fourth character is stored as 3. The mode is still 0, which stands for no choice and has
    // no grid to go on to, so the scene stays.
    f.Obj("CharacterPanelIndoor").GetComponent<GamePlay>()->SelectPlayer4();
    f.Step();
    EXPECT_EQ(GamePlay::count.In(f.world), 3);
    EXPECT_EQ(f.world.SceneName(), "ModeSelection");
}

// A lock goes away only when its key holds exactly 1. The last case stores 2, which is not zero
// and still leaves the lock up. Each key acts on its own lock alone.
TEST(ModeLocks, FirstFrameHidesTheLocksWhoseKeysHoldOne) {
    struct Case {
        int unlocked, unlocked1;
        bool lockShown, lock1Shown;
    };
    const Case cases[] = {{0, 0, true, true},
                          {1, 0, false, true},
                          {0, 1, true, false},
                          {1, 1, false, false},
                          {2, 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlocked << "," << c.unlocked1);
        Modes f(c.unlocked, c.unlocked1);
        f.Step();
        EXPECT_EQ(f.LockShown(), c.lockShown);
        EXPECT_EQ(f.Lock1Shown(), c.lock1Shown);
    }
}

TEST(ModeLocks, NextOnLevelNinesSuccessPanelOpensTheFirstLockOnly) {
    GameFixture f;
    f.StartLevel(9);
    f.Step();
    // Calls what the success panel's Next button stands for without playing the level. The mode
    // screen is loaded only afterwards, so the unlock has to reach it through the store.
    GameManager::Instance->SuccessNext();
    f.Step();
    f.Load("ModeSelection");
    f.Step();
    EXPECT_FALSE(f.Active("ModeCanvas/Lock"));
    EXPECT_TRUE(f.Active("ModeCanvas/Lock1"));
}

// Only a video watched to its end writes the key and closes the offer. A skipped one leaves the
// offer open without a notice, and with no video to show the notice comes up over the offer that
// is still open.
TEST(RewardedUnlock, TheOfferPanelsVideoDecidesTheLock) {
    struct Case {
        const char* name;
        const char* lock;
        const char* watchButton;
        ads::AdFill videoFill;
        bool skip;
        int unlocked, unlocked1;
        bool offerOpen, noticeShown;
    };
    const Case cases[] = {
        {"first lock watched", "ModeCanvas/Lock", "WatchVideoCanvas/WatchButton", ads::AdFill::Ready(), false,
         1, 0, false, false},
        {"second lock watched", "ModeCanvas/Lock1", "WatchVideoCanvas1/WatchButton", ads::AdFill::Ready(),
         false, 0, 1, false, false},
        {"skipped", "ModeCanvas/Lock", "WatchVideoCanvas/WatchButton", ads::AdFill::Ready(), true, 0, 0, true,
         false},
        {"no video", "ModeCanvas/Lock1", "WatchVideoCanvas1/WatchButton", ads::AdFill::Never(), false, 0, 0,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        ads::AdsMode mode;
        mode.For(ads::AdSource::Video) = c.videoFill;
        mode.skipVideos = c.skip;
        // Set before the scene loads, so that videos requested from then on get this case's fill.
        AdsSystem::Of(f.world).Simulator().SetMode(mode);
        f.Load("ModeSelection");
        f.Step();
        // The part before the slash is the offer's canvas: "WatchVideoCanvas1/WatchButton" gives
        // "WatchVideoCanvas1".
        const std::string offer = std::string(c.watchButton).substr(0, std::string(c.watchButton).find('/'));
        f.Press(c.lock);  // the lock catches the press and opens its offer
        EXPECT_TRUE(f.Active(offer));
        f.Press(c.watchButton);
        // Long enough for the simulated video to run to its end and report back.
        f.StepSeconds(6.0);
        EXPECT_EQ(f.store.GetInt("Unlocked"), c.unlocked);
        EXPECT_EQ(f.store.GetInt("Unlocked1"), c.unlocked1);
        EXPECT_EQ(f.Active(offer), c.offerOpen);
        EXPECT_EQ(f.Active("NotAvail"), c.noticeShown);
        // The scene is not loaded again, so the open screen itself has to take its lock away when
        // the key is written.
        EXPECT_EQ(f.Active("ModeCanvas/Lock"), c.unlocked == 0);
        EXPECT_EQ(f.Active("ModeCanvas/Lock1"), c.unlocked1 == 0);
        if (c.noticeShown) {
            f.Press("NotAvail/OkButton");
            EXPECT_FALSE(f.Active("NotAvail"));
            // The notice's OK button closes the offer behind it too, although the failed video had
            // left that open.
            EXPECT_FALSE(f.Active(offer));
        }
    }
}

TEST(RewardedUnlock, DecliningClosesBothOffers) {
    Modes f;
    f.Screen().WatchVideocanvas();
    f.Screen().WatchVideocanvas1();
    // Both offers are open at this point, and the No button of the second must close the first as
    // well.
    f.Press("WatchVideoCanvas1/NoButton");
    EXPECT_FALSE(f.Active("WatchVideoCanvas"));
    EXPECT_FALSE(f.Active("WatchVideoCanvas1"));
}

// Calls the completion step directly, without a video. With both keys unset it changes nothing and
// the offer stays. With either one at 1 it sets the other too, so {0, 1} becomes {1, 1}, and
// closes the offer.
TEST(RewardedUnlock, CompletedVideoStepOpensBothLocksOnlyWhenOneWasOpen) {
    struct Case {
        int unlocked, unlocked1;
        int wantUnlocked, wantUnlocked1;
        bool offerOpen;
    };
    const Case cases[] = {{0, 0, 0, 0, true}, {0, 1, 1, 1, false}, {1, 0, 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlocked << "," << c.unlocked1);
        Modes f(c.unlocked, c.unlocked1);
        f.Screen().WatchVideocanvas();
        f.Screen().onRewardedVideoCompleted();
        EXPECT_EQ(f.store.GetInt("Unlocked"), c.wantUnlocked);
        EXPECT_EQ(f.store.GetInt("Unlocked1"), c.wantUnlocked1);
        EXPECT_EQ(f.Active("WatchVideoCanvas"), c.offerOpen);
    }
}

TEST(RewardedUnlock, AVideoEndingAfterTheScreenIsGoneChangesNothing) {
    Modes f;
    f.Step();
    f.Screen().WatchVideoButton();
    // Leaves the screen while the video is still running. The six seconds are the span in which a
    // watched video finishes in the test above, so its end comes when the ModeSelection object is
    // gone; it must neither unlock anything nor log an error.
    f.world.LoadScene("Inappurchase");
    f.StepSeconds(6.0);
    EXPECT_EQ(f.store.GetInt("Unlocked"), 0);
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 0);
}

// "LevelSelector" and "LevelSlector" are two separate scenes, and both lead back to the main menu.
// Only the outdoor grid returns to the mode selection.
TEST(FrontEndBackKey, EachScreenGoesWhereItsBackKeyLeads) {
    struct Case {
        const char* scene;
        const char* back;
    };
    const Case cases[] = {{"ModeSelection", "Inappurchase"},
                          {"LevelSelector", "MainMenu"},
                          {"LevelSlector", "MainMenu"},
                          {"LevelSelectorOutdoor", "ModeSelection"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        GameFixture f;
        f.Load(c.scene);
        // One frame passes with the key up, so that the next one sees it go down in a scene that
        // is already running.
        f.Step();
        f.world.GetInput().SetButton(InputButton::Back, true);
        f.Step();
        EXPECT_EQ(f.world.SceneName(), c.back);
    }
}

}  // namespace
}  // namespace fd::test
