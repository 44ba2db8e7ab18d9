// The simulator's clock and pending answers. Everything a source answers goes through Schedule so that
// callbacks only ever run from Advance, at a frame boundary.
#include "packages/ads/AdSimulator.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "packages/ads/BannerView.h"
#include "packages/ads/SecondNetworkInterstitial.h"

namespace fd::ads {

// Runs a queue of pending answers, each with a due time, a rising sequence number and an owner, as
// simulated time moves on. Loads, taps, clicks and leaves enter it through Schedule; Advance takes
// them out when due, and Cancel removes those of one owner. The sequence number also ties a
// full-screen ad and its skip action to the answer that ends it, so both go when that answer runs
// or is cancelled. CloseOnScreen runs nothing itself: it only brings that answer forward.
void AdSimulator::Advance(double now) {
    mNow = std::max(mNow, now);

    // Snapshot what is due now; answers scheduled by the callbacks below wait for the next Advance.
    struct Due {
        double due;
        std::uint64_t seq;
    };
    std::vector<Due> due;
    for (const Pending& pending : mPending) {
        // The tolerance keeps a rounding error in the summed frame times from delaying an answer
        // by a whole frame.
        if (pending.due <= mNow + Time::cEpsilon) due.push_back({pending.due, pending.seq});
    }
    // Answers due at the same time run in the order they were scheduled; std::sort alone would not
    // keep that order.
    std::sort(due.begin(), due.end(),
              [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });

    for (const Due& next : due) {
        // An earlier callback may have disposed the owner and so cancelled this answer.
        auto it = std::find_if(mPending.begin(), mPending.end(),
                               [&](const Pending& pending) { return pending.seq == next.seq; });
        if (it == mPending.end()) continue;
        // The callback is moved out and its entry erased before the call, because it may itself
        // schedule or cancel and so invalidate `it`.
        std::function<void()> run = std::move(it->run);
        mPending.erase(it);
        // Done before the callback, so that code run by it already finds the ad off the screen.
        DropFromScreen(next.seq);
        run();
    }
}

std::uint64_t AdSimulator::Schedule(const void* owner, double delaySeconds, std::function<void()> run) {
    // At time 10 a delay of 2 is due at 12; a negative delay counts as 0.
    mPending.push_back({mNow + std::max(0.0, delaySeconds), mNextSeq, owner, std::move(run)});
    return mNextSeq++;
}

void AdSimulator::PutOnScreen(ScreenAd ad, std::function<void()> skip) {
    if (skip) mSkips.emplace_back(ad.closeSeq, std::move(skip));
    mOnScreen.push_back(std::move(ad));
}

void AdSimulator::DropFromScreen(std::uint64_t seq) {
    std::erase_if(mOnScreen, [seq](const ScreenAd& ad) { return ad.closeSeq == seq; });
    std::erase_if(mSkips, [seq](const auto& skip) { return skip.first == seq; });
}

bool AdSimulator::CloseOnScreen(std::uint64_t closeSeq) {
    auto it = std::find_if(mPending.begin(), mPending.end(),
                           [closeSeq](const Pending& pending) { return pending.seq == closeSeq; });
    const bool shown = std::any_of(mOnScreen.begin(), mOnScreen.end(),
                                   [closeSeq](const ScreenAd& ad) { return ad.closeSeq == closeSeq; });
    if (it == mPending.end() || !shown) return false;
    it->due = mNow;
    auto skip = std::find_if(mSkips.begin(), mSkips.end(), [closeSeq](const auto& s) { return s.first == closeSeq; });
    // Only the action is swapped; the entry keeps its number and owner, so Cancel and
    // DropFromScreen still find it.
    if (skip != mSkips.end()) it->run = std::move(skip->second);
    return true;
}

void AdSimulator::ScheduleLoad(AdSource source, const void* owner, std::function<void()> loaded,
                               std::function<void(const std::string& error)> failed) {
    const AdFill& fill = Fill(source);
    switch (fill.kind) {
        case AdFillKind::Ready:
            Schedule(owner, 0.0, std::move(loaded));
            break;
        case AdFillKind::ReadyAfter:
            Schedule(owner, fill.seconds, std::move(loaded));
            break;
        case AdFillKind::Never:
            break;
        case AdFillKind::Fails:
            // The error text is copied now, since `fill` refers into mMode, which may change
            // before the answer runs.
            Schedule(owner, 0.0, [failed = std::move(failed), error = fill.error] { failed(error); });
            break;
    }
}

void AdSimulator::Cancel(const void* owner) {
    std::erase_if(mPending, [this, owner](const Pending& pending) {
        if (pending.owner != owner) return false;
        // This touches only the screen and skip lists, never mPending, which is being filtered
        // here.
        DropFromScreen(pending.seq);
        return true;
    });
}

std::size_t AdSimulator::PendingCount(const void* owner) const {
    if (!owner) return mPending.size();
    return static_cast<std::size_t>(
        std::count_if(mPending.begin(), mPending.end(),
                      [owner](const Pending& pending) { return pending.owner == owner; }));
}

void AdSimulator::Trace(std::string_view source, std::string_view op, std::string_view detail,
                        std::string_view error) {
    mHistory.push_back({std::string(source), std::string(op), std::string(detail), std::string(error), mNow});
    if (mSink) mSink(mHistory.back());
}

int AdSimulator::Count(std::string_view source, std::string_view op) const {
    return static_cast<int>(std::count_if(mHistory.begin(), mHistory.end(), [&](const AdTraceEvent& event) {
        return event.source == source && event.op == op;
    }));
}

bool AdSimulator::TapBanner(BannerView& banner) {
    if (!banner.IsOnScreen()) return false;
    // The lambda holds a bare reference, so the banner is also the owner: its destructor cancels
    // the tap before the reference can dangle.
    Schedule(&banner, 0.0, [&banner] { banner.Open(); });
    return true;
}

bool AdSimulator::ClickAd(SecondNetworkInterstitial& ad) {
    if (!ad.IsShowing()) return false;
    Schedule(&ad, 0.0, [&ad] { ad.Click(); });
    return true;
}

bool AdSimulator::LeaveAd(SecondNetworkInterstitial& ad) {
    if (!ad.IsShowing()) return false;
    Schedule(&ad, 0.0, [&ad] { ad.Leave(); });
    return true;
}

}  // namespace fd::ads
