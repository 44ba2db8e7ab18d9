// The first network's locations: a show needs something cached at that very location and uses it up.
#include <gtest/gtest.h>

#include "packages/ads/AdLocation.h"
#include "packages/ads/AdSimulator.h"
#include "packages/ads/FirstNetworkAds.h"

namespace fd::ads {
namespace {

// Each test gets a fresh simulator and one network object bound to it, caches by location, moves
// the clock and then tries to show. The return value tells whether the show took place, and the
// simulator's counts confirm it from the trace. A cache request is answered inside a later
// Advance, so success needs the order cache, Advance, show.
class FirstNetworkTest : public ::testing::Test {
protected:
    // Declared before net1, which is built from it: members are initialised in the order of
    // declaration.
    AdSimulator sim;
    FirstNetworkAds net1{sim};
};

TEST_F(FirstNetworkTest, ShowWithoutCacheShowsNothing) {
    EXPECT_FALSE(net1.ShowInterstitial(AdLocation::Default));
    sim.Advance(5.0);
    // A refused show is traced as "not-ready" and does not add to the show count.
    EXPECT_EQ(sim.ShowCount(AdSource::FirstNetwork), 0);
    EXPECT_EQ(sim.Count(AdSource::FirstNetwork, "not-ready"), 1);
}

TEST_F(FirstNetworkTest, CachedInterstitialShowsOnceAtItsOwnLocationAndCloses) {
    net1.CacheInterstitial(AdLocation::HomeScreen);
    EXPECT_FALSE(net1.ShowInterstitial(AdLocation::HomeScreen));  // still being cached
    sim.Advance(1.0);
    EXPECT_FALSE(net1.ShowInterstitial(AdLocation::Default));  // cached elsewhere

    EXPECT_TRUE(net1.ShowInterstitial(AdLocation::HomeScreen));
    EXPECT_EQ(net1.ShowingCount(), 1);
    EXPECT_FALSE(net1.ShowInterstitial(AdLocation::HomeScreen));  // the show used the cache up
    EXPECT_FALSE(net1.HasInterstitial(AdLocation::HomeScreen));

    // The show was at 1.0, so the close is due closeAfterSeconds after that. Reading the delay
    // from the simulator keeps the test right if the default changes.
    sim.Advance(1.0 + sim.closeAfterSeconds);
    EXPECT_EQ(net1.ShowingCount(), 0);
    EXPECT_EQ(sim.Count(AdSource::FirstNetwork, "closed"), 1);
    EXPECT_EQ(sim.ShowCount(AdSource::FirstNetwork), 1);
    // Calling back() on an empty history would be undefined, so the test stops here in that case.
    ASSERT_GE(sim.History().size(), 1u);
    EXPECT_EQ(sim.History().back().detail, "Home Screen");
}

TEST_F(FirstNetworkTest, CachingAgainWhileCachedKeepsOneAd) {
    net1.CacheInterstitial(AdLocation::Default);
    net1.CacheInterstitial(AdLocation::Default);
    sim.Advance(0.0);
    // The first two requests overlap while pending, and this one comes when the ad is already
    // cached. If requests added up, the second show below would succeed.
    net1.CacheInterstitial(AdLocation::Default);
    sim.Advance(0.1);
    EXPECT_TRUE(net1.ShowInterstitial(AdLocation::Default));
    EXPECT_FALSE(net1.ShowInterstitial(AdLocation::Default));
}

TEST_F(FirstNetworkTest, FailedCacheLeavesNothingAndMayBeAskedAgain) {
    sim.SetFill(AdSource::FirstNetwork, AdFill::Fails("no ads here"));
    net1.CacheInterstitial(AdLocation::Default);
    sim.Advance(0.0);
    EXPECT_FALSE(net1.ShowInterstitial(AdLocation::Default));
    ASSERT_EQ(sim.Count(AdSource::FirstNetwork, "failed"), 1);

    sim.SetFill(AdSource::FirstNetwork, AdFill::Ready());
    // A failed request must count neither as pending nor as cached, or this one could be taken for
    // a repeat and dropped.
    net1.CacheInterstitial(AdLocation::Default);
    sim.Advance(0.1);
    EXPECT_TRUE(net1.ShowInterstitial(AdLocation::Default));
}

}  // namespace
}  // namespace fd::ads
