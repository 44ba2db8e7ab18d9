// The simulator's clock, its delayed answers and its trace, seen through the stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/ads/AdSimulator.h"
#include "packages/ads/MobileAds.h"
#include "packages/ads/SecondNetworkInterstitial.h"

namespace fd::ads {
namespace {

TEST(AdSimulator, ReadyAfterCountsFromTheRequestAndIsReadyExactlyWhenTheDelayHasPassed) {
    AdSimulator sim;
    sim.SetFill(AdSource::MobileInterstitial, AdFill::ReadyAfter(3.0));
    MobileAds mobile(sim);
    sim.Advance(10.0);
    auto ad = mobile.CreateInterstitial("unit/i");
    ad->Load(AdRequest::Builder().Build());

    // The request was made at 10.0, so the answer is due at 10.0 + 3.0 = 13.0. A delay counted
    // from time zero would have passed long before 12.9.
    sim.Advance(12.9);
    EXPECT_FALSE(ad->IsLoaded());
    sim.Advance(13.0);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST(AdSimulator, ReadyAfterIsReadyAtRequestPlusDelayEvenWhenTheSumRoundsAboveIt) {
    AdSimulator sim;
    sim.SetFill(AdSource::SecondNetwork, AdFill::ReadyAfter(0.2));
    auto ad = SecondNetworkInterstitial::Create(sim, "p");
    ad->Register("Ads");
    int loads = 0;
    ad->didLoad = [&] { ++loads; };
    sim.Advance(0.1);
    ad->Load();  // due at 0.1 + 0.2, which is 0.30000000000000004 in doubles

    sim.Advance(0.29);
    EXPECT_EQ(loads, 0);
    // Comparing the due time with the clock exactly would miss here, because 0.30000000000000004
    // is greater than 0.3. The check at 0.29 keeps any tolerance narrower than 0.01.
    sim.Advance(0.3);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST(AdSimulator, ClockNeverGoesBack) {
    AdSimulator sim;
    sim.Advance(5.0);
    // An earlier time is accepted quietly and leaves the clock at 5.0.
    sim.Advance(4.0);
    EXPECT_EQ(sim.Now(), 5.0);
}

TEST(AdSimulator, FillChangesApplyToLaterRequestsOnly) {
    AdSimulator sim;
    MobileAds mobile(sim);
    auto first = mobile.CreateInterstitial("unit/a");
    auto second = mobile.CreateInterstitial("unit/b");
    sim.SetFill(AdSource::MobileInterstitial, AdFill::Never());
    first->Load(AdRequest::Builder().Build());
    // The fill is fixed when Load is called: the first request keeps Never although the source is
    // Ready by the time the clock moves.
    sim.SetFill(AdSource::MobileInterstitial, AdFill::Ready());
    second->Load(AdRequest::Builder().Build());
    sim.Advance(100.0);
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_TRUE(second->IsLoaded());
}

TEST(AdSimulator, WorkStartedByACallbackIsAnsweredAtTheNextAdvanceNotTheCurrentOne) {
    AdSimulator sim;
    auto ad = SecondNetworkInterstitial::Create(sim, "p");
    ad->Register("Ads");
    std::vector<std::string> seen;
    ad->didLoad = [&] {
        seen.push_back("didLoad");
        // This runs inside the Advance that delivers didLoad, so the impression is queued while
        // answers are being handed out.
        ad->Show();
    };
    ad->willLogImpression = [&] { seen.push_back("impression"); };
    ad->Load();

    sim.Advance(1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"didLoad"}));
    // The time is the same as before: an Advance that does not move the clock still delivers what
    // is due.
    sim.Advance(1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"didLoad", "impression"}));
}

TEST(AdSimulator, SinkReceivesEachEventWithSourceOpDetailAndTimeAsItHappens) {
    AdSimulator sim;
    std::vector<AdTraceEvent> sunk;
    sim.SetTraceSink([&](const AdTraceEvent& event) { sunk.push_back(event); });
    MobileAds mobile(sim);
    mobile.Initialize("app~1");
    auto ad = mobile.CreateInterstitial("unit/i");
    ad->Load(AdRequest::Builder().Build());
    ASSERT_EQ(sunk.size(), 3u);  // before any Advance: the calls are traced inside them
    sim.Advance(0.5);
    ad->Show();

    std::vector<std::string> lines;
    for (const AdTraceEvent& event : sunk) {
        // to_string writes six decimals, so 0.5 gives "0.500000" and the first three characters
        // are "0.5". This cut suits times below 10.
        lines.push_back(event.source + " " + event.op + " " + event.detail + " @" +
                        std::to_string(event.time).substr(0, 3));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "mobile initialise app~1 @0.0",
                         "mobile-interstitial create unit/i @0.0",
                         "mobile-interstitial load unit/i @0.0",
                         "mobile-interstitial loaded unit/i @0.5",
                         "mobile-interstitial show unit/i @0.5",
                         "mobile-interstitial shown unit/i @0.5",
                     }));
    EXPECT_EQ(sim.History().size(), sunk.size());
    EXPECT_EQ(sim.Count("mobile", "initialise"), 1);
}

TEST(AdSimulator, DestroyingAStandInDropsItsPendingAnswers) {
    AdSimulator sim;
    {
        MobileAds mobile(sim);
        auto ad = mobile.CreateInterstitial("unit/i");
        ad->Load(AdRequest::Builder().Build());
        EXPECT_EQ(sim.PendingCount(), 1u);
    }
    // The simulator outlives the inner scope, so an answer left in its queue would be meant for an
    // ad that no longer exists.
    EXPECT_EQ(sim.PendingCount(), 0u);
    sim.Advance(1.0);
    EXPECT_EQ(sim.Count(AdSource::MobileInterstitial, "loaded"), 0);
}

}  // namespace
}  // namespace fd::ads
