// The video-ads service's default placement: ready after initialise, one video at a time, reloaded after
// each show.
#include <gtest/gtest.h>

#include <vector>

#include "packages/ads/AdSimulator.h"
#include "packages/ads/VideoAds.h"

namespace fd::ads {
namespace {

// Follows one placement through its cycle: Initialize starts a load, an Advance makes it ready, a
// show uses it up and the end of the video starts the next load. A plain show reports its end
// through the finished callback, a rewarded one through the handler passed with the call. Both
// refuse when nothing is ready, and a refused rewarded call still gets its answer at an Advance.
// Without Initialize nothing becomes ready, however far the clock moves.
TEST(VideoAds, NothingIsReadyBeforeInitialise) {
    AdSimulator sim;
    VideoAds video(sim);
    sim.Advance(10.0);
    EXPECT_FALSE(video.IsReady());
    EXPECT_FALSE(video.Show());
}

TEST(VideoAds, ShownVideoFinishesAfterVideoSecondsAndTheNextOneLoads) {
    AdSimulator sim;
    sim.videoSeconds = 4.0;
    VideoAds video(sim);
    int finished = 0;
    video.finished = [&] { ++finished; };
    video.Initialize("1234567");
    EXPECT_EQ(video.GameId(), "1234567");
    sim.Advance(1.0);
    ASSERT_TRUE(video.IsReady());

    ASSERT_TRUE(video.Show());
    EXPECT_TRUE(video.IsPlaying());
    EXPECT_FALSE(video.IsReady());
    EXPECT_FALSE(video.Show());  // one at a time

    // The video started at 1.0 and lasts 4.0 seconds, so it ends at 5.0 and is still playing at
    // 4.9.
    sim.Advance(4.9);
    EXPECT_EQ(finished, 0);
    sim.Advance(5.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_FALSE(video.IsReady());  // the reload is answered at the next Advance
    sim.Advance(5.1);
    EXPECT_TRUE(video.IsReady());
    EXPECT_EQ(finished, 1);
    // One load comes from Initialize and one from the end of the video.
    EXPECT_EQ(sim.Count(AdSource::Video, "load"), 2);
}

TEST(VideoAds, SecondInitialiseStartsNoSecondLoad) {
    AdSimulator sim;
    VideoAds video(sim);
    video.Initialize("1234567");
    // The second call is ignored as a whole: the first id stays and the pending load is not
    // doubled.
    video.Initialize("7654321");
    EXPECT_EQ(video.GameId(), "1234567");
    EXPECT_EQ(sim.Count(AdSource::Video, "load"), 1);
}

// A rewarded video ends in one of three ways, each told once, at an Advance and never inside the call.
TEST(VideoAds, RewardedVideoIsFinishedSkippedOrNotAvailable) {
    struct Case {
        const char* name;
        // Also the expected return value of ShowRewarded and the expected readiness at the end,
        // since without it nothing ever loads.
        bool initialise;
        bool skip;
        // Counted from 0.0, when the show is asked for. Zero means that the answer waits only for
        // the next Advance.
        double endsAt;
        VideoResult want;
    };
    const Case cases[] = {
        {"watched to the end", true, false, 5.0, VideoResult::Finished},
        {"skipped by the user", true, true, 2.0, VideoResult::Skipped},
        {"nothing loaded", false, false, 0.0, VideoResult::NotAvailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own simulator, because the clock of the last one cannot be turned
        // back.
        AdSimulator sim;
        AdsMode mode;
        mode.skipVideos = c.skip;
        sim.SetMode(mode);
        VideoAds video(sim);
        if (c.initialise) {
            video.Initialize("1234567");
            sim.Advance(0.0);
            ASSERT_TRUE(video.IsReady());
        }
        std::vector<VideoResult> results;
        EXPECT_EQ(video.ShowRewarded([&](VideoResult r) { results.push_back(r); }), c.initialise);
        EXPECT_TRUE(results.empty()) << "answered inside the call";
        // With an end at 0.0 there is no earlier moment to check, and the time below would be
        // negative.
        if (c.endsAt > 0.0) {
            sim.Advance(c.endsAt - 0.1);
            EXPECT_TRUE(results.empty()) << "answered before the video ended";
        }
        sim.Advance(c.endsAt + 0.01);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.want);
        EXPECT_FALSE(video.IsPlaying());
        // This Advance answers the load queued when the video ended, and it would also reveal a
        // second result.
        sim.Advance(c.endsAt + 10.0);
        EXPECT_EQ(results.size(), 1u) << "told once";
        EXPECT_EQ(video.IsReady(), c.initialise) << "a shown video is followed by the next load";
    }
}

TEST(VideoAds, RewardedVideoAskedForWhilePlayingIsNotAvailable) {
    AdSimulator sim;
    VideoAds video(sim);
    video.Initialize("1234567");
    sim.Advance(0.0);
    std::vector<VideoResult> results;
    ASSERT_TRUE(video.ShowRewarded([&](VideoResult r) { results.push_back(r); }));
    EXPECT_FALSE(video.ShowRewarded([&](VideoResult r) { results.push_back(r); }));
    // The refused request is answered first although it was made second: it has no video to wait
    // for, while the first one ends with its video, after about 5 seconds.
    sim.Advance(0.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], VideoResult::NotAvailable);
    sim.Advance(5.1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], VideoResult::Finished);
}

}  // namespace
}  // namespace fd::ads
