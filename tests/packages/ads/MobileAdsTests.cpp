// The mobile-ads package as the ad manager uses it: banners that load, hide, show and renew when tapped,
// and the interstitial's load / show / close / destroy cycle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "packages/ads/AdSimulator.h"
#include "packages/ads/MobileAds.h"

namespace fd::ads {
namespace {

// Runs banners and interstitials made by one MobileAds object against the simulated clock. Calls
// such as Load, Show and Hide are traced at once, while load answers, closes and event handlers
// come in a later Advance, so the tests check the state before and after it. The simulator's
// history, filtered by source, lets a test compare the whole order of events. Handlers capture
// test locals by reference, so those locals must live as long as an Advance may still run the
// handlers.
class MobileAdsTest : public ::testing::Test {
protected:
    static AdRequest Empty() { return AdRequest::Builder().Build(); }

    // The trace ops of one source, in order.
    std::vector<std::string> Ops(AdSource source) const {
        std::vector<std::string> ops;
        for (const AdTraceEvent& event : sim.History()) {
            // Trace events carry their source as text, so the enum value is turned into its name
            // for the comparison. Banner and interstitial have separate names, which keeps their
            // lists apart.
            if (event.source == AdSourceName(source)) ops.push_back(event.op);
        }
        return ops;
    }

    // Must stay above mobile, whose initialiser uses it.
    AdSimulator sim;
    MobileAds mobile{sim};
};

TEST_F(MobileAdsTest, BannerComesOnScreenWhenLoadedAndFollowsHideAndShow) {
    auto banner = mobile.CreateBannerView("unit/top", AdSize::SmartBanner, AdPosition::Top);
    EXPECT_EQ(banner->Size(), AdSize::SmartBanner);
    EXPECT_EQ(banner->Position(), AdPosition::Top);
    banner->Load(Empty());
    EXPECT_FALSE(banner->IsOnScreen());
    // The clock stays at 0.0, yet the load is answered: a source with no fill set is ready without
    // delay.
    sim.Advance(0.0);
    EXPECT_TRUE(banner->IsOnScreen());

    banner->Hide();
    EXPECT_TRUE(banner->IsHidden());
    EXPECT_FALSE(banner->IsOnScreen());
    banner->Show();
    EXPECT_TRUE(banner->IsOnScreen());
    banner->Show();  // already up: traced as a call, not as a second appearance

    // "shown" stands for an appearance and "show" for a call. The banner appears once when its
    // load arrives and once after the hide, which makes the two counted shows; the last Show adds
    // only the call.
    EXPECT_EQ(Ops(AdSource::MobileBanner), (std::vector<std::string>{"create", "load", "loaded", "shown",
                                                                     "hide", "show", "shown", "show"}));
    EXPECT_EQ(sim.ShowCount(AdSource::MobileBanner), 2);
}

TEST_F(MobileAdsTest, BannerHiddenBeforeItsLoadCompletesStaysHidden) {
    auto rectangle = mobile.CreateBannerView("unit/rect", AdSize::MediumRectangle, AdPosition::BottomLeft);
    rectangle->Load(Empty());
    // The hide is remembered while the load is pending. The load still completes, but the banner
    // stays off screen until Show is called.
    rectangle->Hide();
    sim.Advance(1.0);
    EXPECT_TRUE(rectangle->IsLoaded());
    EXPECT_FALSE(rectangle->IsOnScreen());
    EXPECT_EQ(sim.ShowCount(AdSource::MobileBanner), 0);
    rectangle->Show();
    EXPECT_TRUE(rectangle->IsOnScreen());
}

TEST_F(MobileAdsTest, TappingABannerFiresItsAdOpeningEventAtTheNextAdvance) {
    auto banner = mobile.CreateBannerView("unit/top", AdSize::SmartBanner, AdPosition::Top);
    std::vector<const BannerView*> senders;
    banner->SubscribeAdOpening([&](BannerView& sender, const AdEventArgs&) { senders.push_back(&sender); });

    EXPECT_FALSE(sim.TapBanner(*banner));  // nothing on screen to tap yet
    banner->Load(Empty());
    sim.Advance(0.0);
    // The tap is accepted at once, but its handler waits for the next Advance, so senders is still
    // empty below.
    ASSERT_TRUE(sim.TapBanner(*banner));
    EXPECT_TRUE(senders.empty());
    sim.Advance(0.1);
    EXPECT_EQ(senders, (std::vector<const BannerView*>{banner.get()}));
    // A further Advance proves that one tap is delivered once and does not stay queued.
    sim.Advance(0.2);
    EXPECT_EQ(senders.size(), 1u);
    EXPECT_EQ(sim.Count(AdSource::MobileBanner, "open"), 1);

    // A tap needs the banner on screen; having loaded is not enough.
    banner->Hide();
    EXPECT_FALSE(sim.TapBanner(*banner));
}

TEST_F(MobileAdsTest, OpeningHandlerThatRenewsTheBannerLeavesTheOldViewOnScreen) {
    // As the ad manager does: on opening, make and load a fresh view in place of the held one.
    std::shared_ptr<BannerView> held;
    // The handler inside calls request again, so it needs a named std::function that it can
    // capture by reference. Both request and held must outlive the banners' handlers.
    std::function<void()> request = [&] {
        held = mobile.CreateBannerView("unit/top", AdSize::SmartBanner, AdPosition::Top);
        held->SubscribeAdOpening([&](BannerView&, const AdEventArgs&) { request(); });
        held->Load(Empty());
    };
    request();
    sim.Advance(0.0);
    // A raw pointer is enough to recognise the old view later. It stays usable after held is
    // replaced because the package's own banner list still holds that view.
    BannerView* first = held.get();
    sim.TapBanner(*held);
    sim.Advance(0.1);

    ASSERT_NE(held.get(), first);
    EXPECT_FALSE(held->IsLoaded());  // the fresh view's load is answered at the next Advance
    sim.Advance(0.2);
    EXPECT_TRUE(held->IsOnScreen());
    // Replacing held does not remove the old view: the package lists both, oldest first, and the
    // old one stays on screen.
    ASSERT_EQ(mobile.Banners().size(), 2u);
    EXPECT_EQ(mobile.Banners()[0].get(), first);
    EXPECT_TRUE(first->IsOnScreen());
}

// One timing for the close test. showAt is the time at which the load is answered and the ad
// shown, so the close is due at showAt + closeAfterSeconds.
struct CloseCase {
    const char* name;
    double closeAfterSeconds;
    double showAt;
};

// MobileAdsTest is already a gtest Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class InterstitialClose : public MobileAdsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(InterstitialClose, ShownInterstitialClosesAfterCloseAfterSecondsAndFiresClosedOnce) {
    const CloseCase& closeCase = GetParam();
    sim.closeAfterSeconds = closeCase.closeAfterSeconds;
    auto ad = mobile.CreateInterstitial("unit/i");
    int closed = 0;
    // ad is captured by reference on purpose. A copied shared pointer stored in the ad's own
    // handler would make the ad keep itself alive.
    ad->SubscribeAdClosed([&](InterstitialAd& sender, const AdEventArgs&) {
        EXPECT_EQ(&sender, ad.get());
        ++closed;
    });
    ad->Load(Empty());
    sim.Advance(closeCase.showAt);
    ASSERT_TRUE(ad->Show());
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(ad->IsShowing());

    // For TwoSecondsShownLate the show is at 7.25, so the ad is still up at 9.24 and closes at
    // 9.25. A close time counted from the load call at 0.0 would fail here.
    sim.Advance(closeCase.showAt + closeCase.closeAfterSeconds - 0.01);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ad->IsShowing());
    sim.Advance(closeCase.showAt + closeCase.closeAfterSeconds);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ad->IsShowing());
    sim.Advance(closeCase.showAt + 100.0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sim.Count(AdSource::MobileInterstitial, "closed"), 1);
}

// The last argument names each case after its name field. Gtest puts this into the test name, so
// the names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    CloseDelays, InterstitialClose,
    ::testing::Values(CloseCase{"DefaultDelay", AdSimulator::cDefaultCloseAfterSeconds, 0.0},
                      CloseCase{"TwoSecondsShownLate", 2.0, 7.25}, CloseCase{"HalfASecond", 0.5, 1.0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MobileAdsTest, ShowWithoutALoadedInterstitialShowsNothing) {
    sim.SetFill(AdSource::MobileInterstitial, AdFill::Never());
    auto ad = mobile.CreateInterstitial("unit/i");
    int closed = 0;
    ad->SubscribeAdClosed([&](InterstitialAd&, const AdEventArgs&) { ++closed; });
    ad->Load(Empty());
    sim.Advance(1.0);
    EXPECT_FALSE(ad->Show());
    // This is long enough for a close to arrive if the refused show had wrongly queued one.
    sim.Advance(10.0);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Ops(AdSource::MobileInterstitial),
              (std::vector<std::string>{"create", "load", "show", "not-ready"}));
}

TEST_F(MobileAdsTest, ClosedHandlerMayDestroyTheAdAndRequestTheNextOutsideAnyCall) {
    // The ad manager's cycle: on close, destroy the held interstitial, make a new one and load it.
    bool insideCall = false;
    std::shared_ptr<InterstitialAd> held;
    // Watches the first ad without keeping it alive, so the test can tell when the last reference
    // has gone.
    std::weak_ptr<InterstitialAd> first;
    int closed = 0;
    std::function<void()> request = [&] {
        // held is empty on the first request, so there is nothing to destroy. On later rounds the
        // old ad is destroyed before the assignment below lets go of it.
        if (held) held->Destroy();
        held = mobile.CreateInterstitial("unit/i");
        held->SubscribeAdClosed([&](InterstitialAd&, const AdEventArgs&) {
            EXPECT_FALSE(insideCall);
            ++closed;
            // After this call held refers to the next ad and the sender may be gone, so the
            // handler must not touch the sender afterwards.
            request();
        });
        held->Load(Empty());
    };
    request();
    first = held;
    sim.Advance(0.0);
    // Set only around Show: if Show ran the closed handler directly, the check in the handler
    // would fail.
    insideCall = true;
    ASSERT_TRUE(held->Show());
    insideCall = false;
    // Both the close and the request for the next ad happen inside this Advance. The new load is
    // not answered until the one at 2.1.
    sim.Advance(2.0);

    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(first.expired());  // the handler dropped the last reference while it ran
    EXPECT_FALSE(held->IsLoaded());
    sim.Advance(2.1);
    EXPECT_TRUE(held->IsLoaded());
    EXPECT_EQ(Ops(AdSource::MobileInterstitial),
              (std::vector<std::string>{"create", "load", "loaded", "show", "shown", "closed", "destroy",
                                        "create", "load", "loaded"}));
}

TEST_F(MobileAdsTest, DestroyedInterstitialFiresNothingAndIgnoresLaterCalls) {
    auto ad = mobile.CreateInterstitial("unit/i");
    int closed = 0;
    ad->SubscribeAdClosed([&](InterstitialAd&, const AdEventArgs&) { ++closed; });
    ad->Load(Empty());
    sim.Advance(0.0);
    ASSERT_TRUE(ad->Show());
    // The ad is destroyed while it is up, so its close is still to come and must be dropped.
    ad->Destroy();
    sim.Advance(5.0);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ad->IsDestroyed());

    // Loading a destroyed ad is accepted without an error but never makes it ready, even after
    // another Advance.
    ad->Load(Empty());
    sim.Advance(6.0);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(ad->Show());
}

}  // namespace
}  // namespace fd::ads
