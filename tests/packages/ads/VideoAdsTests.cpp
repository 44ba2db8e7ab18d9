// The video-ads service's default placement: ready after initialise, one video at a time, reloaded after
// each show.
#include <gtest/gtest.h>

#include "packages/ads/AdSimulator.h"
#include "packages/ads/VideoAds.h"

namespace fd::ads {
namespace {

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

    sim.Advance(4.9);
    EXPECT_EQ(finished, 0);
    sim.Advance(5.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_FALSE(video.IsReady());  // the reload is answered at the next Advance
    sim.Advance(5.1);
    EXPECT_TRUE(video.IsReady());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(sim.Count(AdSource::Video, "load"), 2);
}

TEST(VideoAds, SecondInitialiseStartsNoSecondLoad) {
    AdSimulator sim;
    VideoAds video(sim);
    video.Initialize("1234567");
    video.Initialize("7654321");
    EXPECT_EQ(video.GameId(), "1234567");
    EXPECT_EQ(sim.Count(AdSource::Video, "load"), 1);
}

}  // namespace
}  // namespace fd::ads
