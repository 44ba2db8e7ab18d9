// The video-ads service's default placement: one video at a time, reloaded by the service itself after
// each show as such services do.
#include "packages/ads/VideoAds.h"

#include "packages/ads/AdSimulator.h"

namespace fd::ads {

// Runs one video placement as a loop: the first initialisation starts a load, a completed load
// makes the video ready, a show uses it up, and its end starts the next load. Plain and rewarded
// shows share the ready and playing flags, so one blocks the other. Loads, ends and deferred
// answers are keyed by this object, which their callbacks mostly point to, so destruction cancels
// them.
VideoAds::~VideoAds() {
    mSim.Cancel(this);
}

void VideoAds::Initialize(const std::string& gameId) {
    mSim.Trace(AdSource::Video, "initialise", gameId);
    if (mInitialized) return;
    mInitialized = true;
    mGameId = gameId;
    StartLoad();
}

void VideoAds::StartLoad() {
    mSim.Trace(AdSource::Video, "load", cDefaultPlacement);
    mSim.ScheduleLoad(
        AdSource::Video, this,
        [this] {
            mReady = true;
            mSim.Trace(AdSource::Video, "loaded", cDefaultPlacement);
        },
        [this](const std::string& error) {
            mSim.Trace(AdSource::Video, "failed", cDefaultPlacement, error);
        });
}

bool VideoAds::Show() {
    mSim.Trace(AdSource::Video, "show", cDefaultPlacement);
    if (!IsReady()) {
        mSim.Trace(AdSource::Video, "not-ready", cDefaultPlacement);
        return false;
    }
    mReady = false;
    mPlaying = true;
    mSim.Trace(AdSource::Video, "shown", cDefaultPlacement);
    const std::uint64_t end = mSim.Schedule(this, mSim.videoSeconds, [this] { Finish(); });
    mSim.PutOnScreen({AdSource::Video, ScreenAdKind::Video, std::string(cDefaultPlacement), mSim.Now(),
                      mSim.Now() + mSim.videoSeconds, end});
    return true;
}

bool VideoAds::ShowRewarded(std::function<void(VideoResult)> done) {
    mSim.Trace(AdSource::Video, "show-rewarded", cDefaultPlacement);
    if (!IsReady()) {
        mSim.Trace(AdSource::Video, "not-ready", cDefaultPlacement);
        // The refusal is scheduled with no delay instead of calling done here, so the caller has
        // its false result before done runs.
        mSim.Schedule(this, 0.0, [done] {
            if (done) done(VideoResult::NotAvailable);
        });
        return false;
    }
    mReady = false;
    mPlaying = true;
    mSim.Trace(AdSource::Video, "shown", cDefaultPlacement);
    // Read once at the show, so a later change of mode does not alter how this video ends. With
    // closeAfterSeconds 2 and videoSeconds 15, a show at time 100 ends at 102 if skipped, else at
    // 115.
    const bool skipped = mSim.Mode().skipVideos;
    const double seconds = skipped ? mSim.closeAfterSeconds : mSim.videoSeconds;
    const std::uint64_t end =
        mSim.Schedule(this, seconds, [this, skipped, done] { EndRewarded(skipped, done); });
    // Closed by the person before its end, the video is skipped: no reward.
    mSim.PutOnScreen({AdSource::Video, ScreenAdKind::RewardedVideo, std::string(cDefaultPlacement), mSim.Now(),
                      mSim.Now() + seconds, end},
                     [this, done] { EndRewarded(true, done); });
    return true;
}

// On both paths mPlaying is cleared and the next load requested before done runs. A full watch
// also runs the finished callback ahead of done; a skip does not run it.
void VideoAds::EndRewarded(bool skipped, const std::function<void(VideoResult)>& done) {
    if (!skipped) {
        Finish();
    } else {
        mPlaying = false;
        mSim.Trace(AdSource::Video, "skipped", cDefaultPlacement);
        StartLoad();
    }
    if (done) done(skipped ? VideoResult::Skipped : VideoResult::Finished);
}

void VideoAds::Finish() {
    mPlaying = false;
    mSim.Trace(AdSource::Video, "finished", cDefaultPlacement);
    StartLoad();
    if (finished) {
        // Calling a copy lets the callback assign a new finished while it is still running.
        std::function<void()> callback = finished;
        callback();
    }
}

}  // namespace fd::ads
