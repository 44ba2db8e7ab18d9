// The second network's callback sequence as the game's adapter sees it, including its own cycle of
// disposing the closed ad and loading the next from inside did-close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "packages/ads/AdSimulator.h"
#include "packages/ads/SecondNetworkInterstitial.h"

namespace fd::ads {
namespace {

// Records every callback of one ad, and whether it came while the test was inside a call on the ad.
class SecondNetworkTest : public ::testing::Test {
protected:
    // Makes a registered ad whose six callbacks write to seen, with the tag in front so that two
    // ads in one test can be told apart. The lambdas hold the fixture and a copy of the prefix but
    // not the ad, so they do not keep it alive.
    std::shared_ptr<SecondNetworkInterstitial> MakeAd(const char* tag = "") {
        auto ad = SecondNetworkInterstitial::Create(sim, "111111111111111_222222222222222");
        // A load on an unregistered ad fails, so this has to come before any Load.
        ad->Register("Ads/AdvertisementObject");
        std::string prefix = tag;
        ad->didLoad = [this, prefix] { Seen(prefix + "didLoad"); };
        ad->didFailToLoad = [this, prefix](const std::string& error) { Seen(prefix + "didFail:" + error); };
        ad->willLogImpression = [this, prefix] { Seen(prefix + "impression"); };
        ad->didClick = [this, prefix] { Seen(prefix + "didClick"); };
        ad->didClose = [this, prefix] { Seen(prefix + "didClose"); };
        ad->activityDestroyed = [this, prefix] { Seen(prefix + "activityDestroyed"); };
        return ad;
    }
    // Reports a failure if a callback arrives while Call is running, but records it all the same,
    // so the later order checks show what came.
    void Seen(const std::string& what) {
        EXPECT_FALSE(insideCall) << what << " ran inside a call";
        seen.push_back(what);
    }
    // Marks the time during which f runs, so that Seen can catch a callback made directly from a
    // call on the ad. The result is kept until the mark is cleared, so f must return a value;
    // callers with nothing to report return 0.
    template <class F>
    auto Call(F f) {
        insideCall = true;
        auto result = f();
        insideCall = false;
        return result;
    }

    AdSimulator sim;
    std::vector<std::string> seen;
    bool insideCall = false;
};

TEST_F(SecondNetworkTest, LoadShowImpressionAndCloseComeInOrderEachAtAnAdvance) {
    auto ad = MakeAd();
    Call([&] {
        ad->Load();
        return 0;
    });
    EXPECT_TRUE(seen.empty());
    sim.Advance(1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"didLoad"}));
    EXPECT_TRUE(ad->IsLoaded());

    EXPECT_TRUE(Call([&] { return ad->Show(); }));
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(seen.size(), 1u);
    // The clock stays at 1.0: the impression queued by Show is already due and only needs another
    // Advance.
    sim.Advance(1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"didLoad", "impression"}));
    // The show was at 1.0 and the default delay puts the close at 3.0, so 2.9 is still too early.
    sim.Advance(2.9);
    EXPECT_EQ(seen.size(), 2u);
    sim.Advance(3.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"didLoad", "impression", "didClose"}));
    sim.Advance(30.0);
    EXPECT_EQ(seen.size(), 3u);

    std::vector<std::string> ops;
    // Nothing but this ad used the simulator, so the history needs no filter by source.
    for (const AdTraceEvent& event : sim.History()) ops.push_back(event.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"create", "register", "load", "loaded", "show", "shown",
                                             "impression", "closed"}));
}

TEST_F(SecondNetworkTest, FailedLoadReportsTheErrorTextAndNoLoad) {
    sim.SetFill(AdSource::SecondNetwork, AdFill::Fails("No fill"));
    auto ad = MakeAd();
    Call([&] {
        ad->Load();
        return 0;
    });
    sim.Advance(0.0);
    // The second Advance shows that the error is told once and that no load follows it.
    sim.Advance(10.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"didFail:No fill"}));
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(ad->Show());
    EXPECT_EQ(sim.ShowCount(AdSource::SecondNetwork), 0);
}

TEST_F(SecondNetworkTest, LoadBeforeRegisteringFailsWithTheReason) {
    // Made directly, because MakeAd would register the ad.
    auto ad = SecondNetworkInterstitial::Create(sim, "p");
    std::string error;
    bool loaded = false;
    ad->didLoad = [&] { loaded = true; };
    ad->didFailToLoad = [&](const std::string& text) { error = text; };
    ad->Load();
    // The refusal also arrives through didFailToLoad at an Advance, although the fill is Ready by
    // default.
    sim.Advance(0.0);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error, SecondNetworkInterstitial::cNotRegisteredError);
}

TEST_F(SecondNetworkTest, DidCloseMayDisposeTheAdAndLoadTheNextOne) {
    // The game's adapter: on close, dispose the ad it holds and make, register and load a new one.
    std::shared_ptr<SecondNetworkInterstitial> held = MakeAd("first:");
    std::weak_ptr<SecondNetworkInterstitial> first = held;
    // Replaces the callback set by MakeAd. held is captured by reference, because a copy stored in
    // the ad would keep the ad alive and first would never expire.
    held->didClose = [&] {
        Seen("first:didClose");
        held->Dispose();
        // This drops the last outside reference to the first ad while its own callback is running.
        // From here on, held is the second ad.
        held = MakeAd("second:");
        held->Load();
    };
    held->Load();
    sim.Advance(0.0);
    ASSERT_TRUE(Call([&] { return held->Show(); }));
    // The impression and the close are both due by 2.0, so one Advance delivers them in that
    // order. The load started by the close waits for the next Advance, even at the same time.
    sim.Advance(2.0);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(seen, (std::vector<std::string>{"first:didLoad", "first:impression", "first:didClose"}));
    sim.Advance(2.0);
    EXPECT_EQ(seen.back(), "second:didLoad");
    EXPECT_TRUE(held->IsLoaded());
}

TEST_F(SecondNetworkTest, DisposedAdRunsNoCallbacks) {
    auto ad = MakeAd();
    ad->Load();
    // The load is still pending here, so its answer must be dropped.
    ad->Dispose();
    sim.Advance(5.0);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ad->IsLoaded());

    auto shown = MakeAd();
    shown->Load();
    sim.Advance(6.0);
    ASSERT_TRUE(shown->Show());
    // This ad is disposed after its show, with an impression and a close still to come. The one
    // didLoad checked below is from this ad; the first ad added nothing.
    shown->Dispose();
    sim.Advance(20.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"didLoad"}));
}

TEST_F(SecondNetworkTest, UserClickAndLeavingTheAdReachTheirCallbacks) {
    auto ad = MakeAd();
    EXPECT_FALSE(sim.ClickAd(*ad));  // nothing shown
    ad->Load();
    sim.Advance(0.0);
    ASSERT_TRUE(ad->Show());
    sim.Advance(0.5);
    // Both calls return true at once, and their callbacks follow at the next Advance in the order
    // of the calls.
    ASSERT_TRUE(sim.ClickAd(*ad));
    ASSERT_TRUE(sim.LeaveAd(*ad));
    EXPECT_EQ(seen, (std::vector<std::string>{"didLoad", "impression"}));
    sim.Advance(0.6);
    EXPECT_EQ(seen, (std::vector<std::string>{"didLoad", "impression", "didClick", "activityDestroyed"}));
    sim.Advance(10.0);  // left, so never closed
    EXPECT_EQ(seen.size(), 4u);
    // Leaving ended the show, so a second attempt to leave is refused.
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_FALSE(sim.LeaveAd(*ad));
}

}  // namespace
}  // namespace fd::ads
