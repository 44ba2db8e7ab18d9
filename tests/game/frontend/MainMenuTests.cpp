// The main menu: Play held back, the exit panel and the back key, reset, the store links and share.
#include <gtest/gtest.h>

#include "engine/media/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdsSystem.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

/// The main menu with its canvas on, 7.5 s after the scene started.
struct Menu : GameFixture {
    // By 7.5 s the three seconds for which Play is held back are over as well, so a test can press
    // any of the menu's buttons at once.
    Menu() {
        Load("MainMenu");
        StepSeconds(7.5);
    }
    // Counts the "Click" clips in the controller's play history, so the result is a running total
    // for the menu and not the clicks since the last call. It needs the MenuController object, and
    // so the menu scene.
    int Clicks() {
        int n = 0;
        for (const auto& p : Obj("MenuController").GetComponent<AudioSource>()->History())
            n += p.clip.name == "Click";
        return n;
    }
    // A running total as well. The tests take its value before they act and compare against that,
    // so interstitials shown earlier do not matter.
    int Interstitials() {
        return AdsSystem::Of(world).Simulator().ShowCount(ads::AdSource::MobileInterstitial);
    }
    // Returns copies of the matching events in the order they were traced; an empty result means
    // that nothing of that kind happened.
    std::vector<nlohmann::json> TraceOf(const std::string& kind) {
        std::vector<nlohmann::json> out;
        for (const auto& e : world.GetTrace().Events())
            if (e["kind"] == kind) out.push_back(e);
        return out;
    }
    bool MenuInteractable() { return Comp<CanvasGroup>("MainCanvas").interactable; }
};

TEST(MainMenuPlay, PlayIsHiddenForThreeSecondsThenLeadsThroughTheOverlayToTheModeSelection) {
    GameFixture f;
    f.Load("MainMenu");
    // The checks at 2.9 s and 3.1 s close in on the three-second delay from both sides. ActiveSelf
    // looks at the button's own switch, apart from the canvas around it.
    f.StepSeconds(2.9);
    EXPECT_FALSE(f.Obj("MainCanvas/PlayButton").ActiveSelf());
    f.StepSeconds(0.2);
    EXPECT_TRUE(f.Obj("MainCanvas/PlayButton").ActiveSelf());

    // A second, fresh menu is used because the first has run for only 3.1 s.
    Menu m;
    const int before = m.Interstitials();
    m.Press("MainCanvas/PlayButton");
    EXPECT_EQ(m.Clicks(), 1);
    EXPECT_TRUE(m.Active("LoadingAfterMenu"));
    m.Step();
    EXPECT_EQ(m.Interstitials(), before + 1) << "MainStart shows the mobile-ads interstitial";
    // Waits up to ten frames for the overlay to lead on and stops at the first frame in another
    // scene, so the test does not depend on the exact number of frames.
    for (int i = 0; i < 10 && m.world.SceneName() == "MainMenu"; ++i) m.Step();
    EXPECT_EQ(m.world.SceneName(), "ModeSelection");
}

TEST(MainMenuExit, HeldBackKeyOpensThePanelOnceAndTheMenuBehindItRefusesPresses) {
    Menu f;
    const int before = f.Interstitials();
    // The key stays down for 30 frames. The panel has to answer the moment it goes down and not
    // the held state, or every frame would add a click and an interstitial.
    f.world.GetInput().SetButton(InputButton::Back, true);
    f.Step(30);
    EXPECT_TRUE(f.Active("ExitCanvas"));
    EXPECT_EQ(f.Clicks(), 1);
    EXPECT_EQ(f.Interstitials(), before + 1) << "one exit interstitial for the whole hold";
    EXPECT_FALSE(f.MenuInteractable());

    f.Press("MainCanvas/PlayButton");
    f.Press("MainCanvas/ResetButton");
    EXPECT_FALSE(f.Active("LoadingAfterMenu"));
    EXPECT_EQ(f.Clicks(), 1) << "the menu's buttons are refused behind the panel";

    // The key is let go here so that setting it again further down counts as a new press.
    f.world.GetInput().SetButton(InputButton::Back, false);
    f.Press("ExitCanvas/NoButton");
    EXPECT_FALSE(f.Active("ExitCanvas"));
    EXPECT_TRUE(f.MenuInteractable());
    EXPECT_EQ(f.Clicks(), 2);

    f.StepSeconds(3.0);  // the shown interstitial is closed and renewed
    f.world.GetInput().SetButton(InputButton::Back, true);
    f.Step();
    EXPECT_TRUE(f.Active("ExitCanvas"));
    EXPECT_EQ(f.Interstitials(), before + 2) << "a second back press asks for another";
}

TEST(MainMenuExit, YesQuits) {
    Menu f;
    f.Press("MainCanvas/ExitButton");
    EXPECT_FALSE(f.world.QuitRequested());
    f.Press("ExitCanvas/YesButton");
    EXPECT_TRUE(f.world.QuitRequested());
    EXPECT_EQ(f.Clicks(), 2);
}

TEST(MainMenuReset, AsksFirstAndNoKeepsEverything) {
    Menu f;
    // The progress is stored after the menu has loaded, so only the reset button could remove it.
    f.store.SetInt("SavedLevel", 6);
    f.Press("MainCanvas/ResetButton");
    f.Step();
    EXPECT_TRUE(f.Active("ResetConfirmCanvas"));
    EXPECT_EQ(f.store.GetInt("SavedLevel"), 6) << "one tap no longer wipes the progress";
    f.Press("ResetConfirmCanvas/NoButton");
    f.Step();
    EXPECT_FALSE(f.Active("ResetConfirmCanvas"));
    EXPECT_EQ(f.store.GetInt("SavedLevel"), 6);
}

TEST(MainMenuReset, YesDeletesProgressUnlocksAndCoinsAndTheMenuStays) {
    Menu f;
    f.store.SetInt("SavedLevel", 6);
    f.store.SetInt("Unlocked", 1);
    f.store.SetInt("Coins", 300);
    f.Press("MainCanvas/ResetButton");
    f.Press("ResetConfirmCanvas/YesButton");
    f.Step();
    EXPECT_FALSE(f.Active("ResetConfirmCanvas"));
    EXPECT_FALSE(f.store.HasKey("SavedLevel"));
    EXPECT_FALSE(f.store.HasKey("Unlocked"));
    EXPECT_FALSE(f.store.HasKey("Coins"));
    EXPECT_EQ(f.world.SceneName(), "MainMenu");
    EXPECT_TRUE(f.Active("MainCanvas"));
    // Two buttons were pressed but one click is counted, so one of the two presses makes no sound.
    EXPECT_EQ(f.Clicks(), 1);
}

TEST(MainMenuLinks, RateAndMoreOpenTheirStorePagesAndOnlyMoreIsSilent) {
    struct Case {
        const char* button;
        const char* urlStart;
        int clicks;
    };
    const Case cases[] = {{"MainCanvas/RateButton", "market://details?id=", 1},
                          {"MainCanvas/MoreButton", "market://search?q=pub:", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Menu f;
        f.Press(c.button);
        const auto urls = f.TraceOf("url");
        ASSERT_EQ(urls.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: a result of 0 means that the link begins with urlStart. The rest of the link is
        // left open.
        EXPECT_EQ(urls[0]["url"].get<std::string>().rfind(c.urlStart, 0), 0u) << urls[0].dump();
        EXPECT_EQ(f.Clicks(), c.clicks);
    }
}

// The trace must hold one share request and no "url" event, which keeps sharing apart from the
// store links above.
TEST(MainMenuShare, ShareAsksForThePlainTextSendActionAndOpensNothing) {
    Menu f;
    f.Press("MainCanvas/ShareButton");
    const auto shares = f.TraceOf("share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["action"], "android.intent.action.SEND");
    EXPECT_EQ(shares[0]["type"], "text/plain");
    EXPECT_TRUE(f.TraceOf("url").empty());
    EXPECT_EQ(f.Clicks(), 1);
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace fd::test
