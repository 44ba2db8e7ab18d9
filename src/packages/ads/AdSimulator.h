// The simulated platform behind the four ad stand-ins: it decides each source's fill, keeps simulated time,
// runs every ad callback at a frame boundary, plays the user who taps and closes ads, and traces it all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "packages/ads/AdFill.h"
#include "packages/ads/AdSource.h"
#include "packages/ads/AdTraceEvent.h"
#include "packages/ads/AdsMode.h"

namespace fd::ads {

class BannerView;
class SecondNetworkInterstitial;

/// What a full-screen ad up on screen is, for whoever draws its stand-in card.
enum class ScreenAdKind { Interstitial, Video, RewardedVideo };

/// A full-screen ad on screen: from its show until its close (or the end of its video) has run, or
/// its stand-in dropped it.
struct ScreenAd {
    AdSource source = AdSource::MobileInterstitial;
    ScreenAdKind kind = ScreenAdKind::Interstitial;
    std::string detail;    ///< the ad unit, location or placement, as traced
    double shownAt = 0.0;  ///< simulated time of the show
    double endsAt = 0.0;   ///< when the simulated user closes it, or its video ends
    std::uint64_t closeSeq = 0;  ///< the pending answer that ends it
};

/// One simulator is shared by MobileAds, VideoAds, FirstNetworkAds and SecondNetworkInterstitial: each takes
/// it by reference at construction, and it must outlive all of them and every ad object they create.
///
/// Timing contract (the game may rely on it):
/// - Every callback and event of the stand-ins runs inside Advance, never inside the call that caused it.
///   A Ready load therefore completes at the next Advance (is-loaded turns true there, together with its
///   callback), not within the load call.
/// - Work that a callback starts during Advance (a new load, a show) is answered at the next Advance at the
///   earliest, so one Advance never loops.
/// - A shown interstitial (mobile-ads, first or second network) is closed by the simulated user
///   `closeAfterSeconds` after the show; a video finishes `videoSeconds` after the show.
///
/// Single-threaded: call from the frame thread only.
class AdSimulator {
public:
    static constexpr double cDefaultCloseAfterSeconds = 2.0;
    static constexpr double cDefaultVideoSeconds = 5.0;

    /// Seconds from a show until the simulated user closes the interstitial [Limit: >= 0].
    double closeAfterSeconds = cDefaultCloseAfterSeconds;
    /// Seconds from a video show until it finishes [Limit: >= 0].
    double videoSeconds = cDefaultVideoSeconds;

    /// Every source Ready; the clock at 0.
    AdSimulator() = default;
    explicit AdSimulator(const AdsMode& mode) : mMode(mode) {}
    AdSimulator(const AdSimulator&) = delete;
    AdSimulator& operator=(const AdSimulator&) = delete;

    /// Fills for requests made from now on; requests already made keep the fill they were made with.
    void SetMode(const AdsMode& mode) { mMode = mode; }
    void SetFill(AdSource source, AdFill fill) { mMode.For(source) = std::move(fill); }
    const AdFill& Fill(AdSource source) const { return mMode.For(source); }
    const AdsMode& Mode() const { return mMode; }

    /// Called by the engine once per frame with the game's unscaled time in seconds. Moves the clock to
    /// `now` (an earlier value than Now() leaves the clock where it is) and runs, in order of due time, every
    /// answer and user action that is due by then and was pending when Advance began.
    void Advance(double now);
    /// Simulated time in seconds: the largest value Advance was given, 0 before the first call.
    double Now() const { return mNow; }

    // The simulated user, for tests and scripts. Each acts at the next Advance, like input arriving with
    // the next frame, and returns false (doing nothing) when the user could not do it.

    /// Taps a banner: its ad-opening event fires at the next Advance. Only a loaded banner that is not
    /// hidden can be tapped.
    bool TapBanner(BannerView& banner);
    /// Clicks a shown second-network interstitial: its did-click callback runs at the next Advance.
    bool ClickAd(SecondNetworkInterstitial& ad);
    /// Leaves a shown second-network interstitial without closing it (the app is put away): its
    /// activity-destroyed callback runs at the next Advance and it never reports a close.
    bool LeaveAd(SecondNetworkInterstitial& ad);
    /// The person taps the close button of the full-screen ad whose close is `closeSeq`: it ends at the
    /// next Advance, as it would have at its time (an interstitial closes; a rewarded video closed before
    /// its end is skipped and earns nothing). False, doing nothing, when no such ad is on screen.
    bool CloseOnScreen(std::uint64_t closeSeq);

    /// The full-screen ads on screen now, oldest show first (the last one covers the others).
    const std::vector<ScreenAd>& OnScreen() const { return mOnScreen; }

    /// Receives every trace event as it happens, inside the call that caused it. The sink must not call
    /// into the ad stand-ins.
    void SetTraceSink(std::function<void(const AdTraceEvent&)> sink) { mSink = std::move(sink); }
    /// Every event so far, oldest first.
    const std::vector<AdTraceEvent>& History() const { return mHistory; }
    void ClearHistory() { mHistory.clear(); }
    /// How many events of `source` with `op` the history holds.
    int Count(AdSource source, std::string_view op) const { return Count(AdSourceName(source), op); }
    /// The same by trace source name; "mobile" is the mobile-ads package itself (its "initialise").
    int Count(std::string_view source, std::string_view op) const;
    /// How many ads of `source` went up on screen ("shown" events: an interstitial or video shown, a banner
    /// coming on screen by its load or a show).
    int ShowCount(AdSource source) const { return Count(source, "shown"); }

    // For the stand-ins; the game does not call these.

    /// Runs `run` at the first Advance whose time is at least Now() + delaySeconds (a delay of 0: the next
    /// Advance). `owner` is the stand-in object the answer belongs to, for Cancel. Returns the answer's
    /// sequence number.
    std::uint64_t Schedule(const void* owner, double delaySeconds, std::function<void()> run);
    /// Puts a full-screen ad on screen until the pending answer `closeSeq` (its close or the end of its
    /// video) runs or is cancelled. `skip`, for a video, is what a close by the person runs instead of
    /// that answer; empty: the person's close runs the answer itself, early.
    void PutOnScreen(ScreenAd ad, std::function<void()> skip = {});
    /// Answers a load request of `source` by the fill in force now: `loaded` runs at the next Advance
    /// (Ready) or once the delay has passed (ReadyAfter), `failed` with the error text at the next Advance
    /// (Fails); with Never neither ever runs.
    void ScheduleLoad(AdSource source, const void* owner, std::function<void()> loaded,
                      std::function<void(const std::string& error)> failed);
    /// Drops every pending answer of `owner`; a stand-in calls it when it is destroyed or disposed.
    void Cancel(const void* owner);
    /// Pending answers of `owner` (all owners when null).
    std::size_t PendingCount(const void* owner = nullptr) const;
    /// Records one trace event at Now() and hands it to the sink.
    void Trace(AdSource source, std::string_view op, std::string_view detail, std::string_view error = {}) {
        Trace(AdSourceName(source), op, detail, error);
    }
    void Trace(std::string_view source, std::string_view op, std::string_view detail,
               std::string_view error = {});

private:
    struct Pending {
        double due = 0.0;
        std::uint64_t seq = 0;
        const void* owner = nullptr;
        std::function<void()> run;
    };

    void DropFromScreen(std::uint64_t seq);

    AdsMode mMode;
    std::vector<ScreenAd> mOnScreen;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> mSkips;  // by closeSeq
    double mNow = 0.0;
    std::uint64_t mNextSeq = 0;
    std::vector<Pending> mPending;
    std::vector<AdTraceEvent> mHistory;
    std::function<void(const AdTraceEvent&)> mSink;
};

}  // namespace fd::ads
