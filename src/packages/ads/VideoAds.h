// The video-ads service: initialised with the game id, it keeps a video ready at its default placement.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fd::ads {

class AdSimulator;

/// How a rewarded video ended for the user.
enum class VideoResult {
    Finished,      ///< watched to the end: the reward is due
    Skipped,       ///< closed before the end: no reward
    NotAvailable,  ///< no video was ready, nothing was shown
};

/// Initialize starts loading a video for the default placement (by the video fill); after each show has
/// finished the service loads the next one by itself. Traced as "video", detail the placement (or the game
/// id for "initialise").
class VideoAds {
public:
    static constexpr std::string_view cDefaultPlacement = "defaultVideo";

    explicit VideoAds(AdSimulator& simulator) : mSim(simulator) {}
    VideoAds(const VideoAds&) = delete;
    VideoAds& operator=(const VideoAds&) = delete;
    ~VideoAds();

    /// Runs when a shown video has finished, inside AdSimulator::Advance. Optional. Must not destroy the
    /// service.
    std::function<void()> finished;

    /// Records the game id and starts the first load. A second call is traced and otherwise ignored.
    void Initialize(const std::string& gameId);
    /// True when a video is loaded at the default placement and none is playing.
    bool IsReady() const { return mReady && !mPlaying; }
    /// Plays the ready video and returns true; it finishes videoSeconds later. Returns false and shows
    /// nothing when no video is ready.
    bool Show();
    /// Shows the ready video as a rewarded one. `done` runs inside a later AdSimulator::Advance with the
    /// result: NotAvailable at the next Advance when no video is ready (returns false, nothing shown);
    /// otherwise Finished after videoSeconds, or Skipped after closeAfterSeconds when the simulated user
    /// skips videos (AdsMode::skipVideos). Traced as "show-rewarded", then "shown", "finished" / "skipped"
    /// or "not-ready". `done` may be empty.
    bool ShowRewarded(std::function<void(VideoResult)> done);

    bool IsInitialized() const { return mInitialized; }
    bool IsPlaying() const { return mPlaying; }
    const std::string& GameId() const { return mGameId; }

private:
    void StartLoad();
    void Finish();
    void EndRewarded(bool skipped, const std::function<void(VideoResult)>& done);

    AdSimulator& mSim;
    std::string mGameId;
    bool mInitialized = false;
    bool mReady = false;
    bool mPlaying = false;
};

}  // namespace fd::ads
