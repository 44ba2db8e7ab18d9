// The ads' stand-ins on screen: the full-screen card over an interstitial or a video with its
// countdown and close button, closing early, the rewarded video that unlocks only when watched, and
// the banner strip.
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "game/ads/AdsSystem.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

// Plays the game through its own buttons and checks that the ad card and the banner strip on
// screen agree with the ads behind them. A press starts an ad, stepping the world moves it along,
// and the test then looks at which objects are active, at the simulator's counts and at the stored
// unlock. The timing checks look shortly before and shortly after an ad's end.
constexpr const char* cCard = "AdManager/AdScreen/AdCard";
constexpr const char* cClose = "AdManager/AdScreen/AdCard/AdCloseButton";

ads::AdSimulator& Sim(GameFixture& f) {
    return AdsSystem::Of(f.world).Simulator();
}

TEST(AdStandIn, AnInterstitialCoversTheScreenCountsDownAndCanBeClosedAfterASecond) {
    GameFixture f;
    f.Load("MainMenu");
    f.StepSeconds(7.5);
    // No ad may be up yet, so the card seen below comes from the press.
    ASSERT_FALSE(f.Active(cCard));
    f.Press("MainCanvas/PlayButton");  // the menu's start shows an interstitial
    f.Step(2);
    ASSERT_TRUE(f.Active(cCard));
    EXPECT_EQ(f.Comp<TextLabel>("AdManager/AdScreen/AdCard/AdTitle").text, "Advertisement (stand-in)");
    EXPECT_EQ(f.Comp<TextLabel>("AdManager/AdScreen/AdCard/AdText").text, "Closes by itself in 2 s");
    EXPECT_FALSE(f.Active(cClose)) << "no close button in the first second";
    f.StepSeconds(1.0);
    ASSERT_TRUE(f.Active(cClose));
    // Taken before the press, so the check below counts this closing alone, whatever was closed
    // earlier.
    const int closedBefore = Sim(f).Count(ads::AdSource::MobileInterstitial, "closed");
    f.Press(cClose);
    f.Step(2);
    EXPECT_FALSE(f.Active(cCard));
    EXPECT_EQ(Sim(f).Count(ads::AdSource::MobileInterstitial, "closed"), closedBefore + 1)
        << "closed by the person, a second before the simulated user would have";
    EXPECT_TRUE(Sim(f).OnScreen().empty());
}

TEST(AdStandIn, LeftAloneTheCardGoesWithTheAdAtItsTime) {
    GameFixture f;
    f.Load("MainMenu");
    f.StepSeconds(7.5);
    f.Press("MainCanvas/PlayButton");
    // The interstitial lasts two seconds: the card must be there after 1.9 and gone after 2.2.
    f.StepSeconds(1.9);
    EXPECT_TRUE(f.Active(cCard));
    f.StepSeconds(0.3);
    EXPECT_FALSE(f.Active(cCard));
}

TEST(AdStandIn, TheRewardedVideoHoldsTheUnlockUntilItIsWatchedToItsEnd) {
    GameFixture f;
    f.Load("ModeSelection");
    f.Step();
    f.Press("ModeCanvas/Lock");
    f.Press("WatchVideoCanvas/WatchButton");
    f.Step(2);
    ASSERT_TRUE(f.Active(cCard));
    EXPECT_EQ(f.Comp<TextLabel>("AdManager/AdScreen/AdCard/AdTitle").text, "Rewarded video (stand-in)");
    ASSERT_TRUE(f.Active(cClose)) << "a video can be closed at once";
    f.StepSeconds(2.0);
    f.Press(cClose);  // closed after two of its five seconds: skipped
    // Time passes before the store is read, so a reward arriving late would be caught too.
    f.StepSeconds(1.0);
    EXPECT_FALSE(f.Active(cCard));
    EXPECT_EQ(f.store.GetInt("Unlocked"), 0) << "no reward for a video closed before its end";
    // A video closed early is counted as "skipped", where the interstitial above was counted as
    // "closed".
    EXPECT_EQ(Sim(f).Count(ads::AdSource::Video, "skipped"), 1);

    f.StepSeconds(1.0);  // the next video loads
    f.Press("ModeCanvas/Lock");
    f.Press("WatchVideoCanvas/WatchButton");
    // The five-second video is looked at after 4.5 and again after 5.5 seconds. The unlock must
    // still be 0 at the first look, so starting the video does not earn it.
    f.StepSeconds(4.5);
    EXPECT_TRUE(f.Active(cCard)) << "still playing";
    EXPECT_EQ(f.store.GetInt("Unlocked"), 0);
    f.StepSeconds(1.0);
    EXPECT_FALSE(f.Active(cCard));
    EXPECT_EQ(f.store.GetInt("Unlocked"), 1) << "watched to its end: the lock is lifted";
}

TEST(AdStandIn, ABannerOnScreenShowsItsStripAndAHiddenOneDoesNot) {
    GameFixture f;
    f.Load("MainMenu");
    f.Step(2);
    // There may be several banners, and one on screen is enough.
    bool onScreen = false;
    for (const auto& banner : AdsSystem::Of(f.world).Mobile().Banners()) onScreen |= banner->IsOnScreen();
    ASSERT_TRUE(onScreen) << "the menu puts a banner up";
    EXPECT_TRUE(f.Active("AdManager/AdScreen/AdBanner"));
    // All are hidden, so no banner is left that could account for the strip, and the steps after
    // it let the screen follow.
    for (const auto& banner : AdsSystem::Of(f.world).Mobile().Banners()) banner->Hide();
    f.Step(2);
    EXPECT_FALSE(f.Active("AdManager/AdScreen/AdBanner"));
}

}  // namespace
}  // namespace fd::test
