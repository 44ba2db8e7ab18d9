// The mobile-ads interstitial's load / show / close cycle. The game's closed handler usually destroys the
// ad and drops it, so the close keeps the object alive until its handlers have run.
#include "packages/ads/InterstitialAd.h"

#include "packages/ads/AdSimulator.h"

namespace fd::ads {

InterstitialAd::InterstitialAd(AdSimulator& simulator, std::string adUnitId)
    : mSim(simulator), mAdUnitId(std::move(adUnitId)) {}

// Loads are keyed by the load state and the close by the object, so a new load never drops a close.
InterstitialAd::~InterstitialAd() {
    mSim.Cancel(this);
    mSim.Cancel(&mLoaded);
}

void InterstitialAd::Trace(const char* op, const std::string& error) {
    mSim.Trace(AdSource::MobileInterstitial, op, mAdUnitId, error);
}

void InterstitialAd::Load(const AdRequest&) {
    if (mDestroyed) return;
    Trace("load");
    mSim.Cancel(&mLoaded);
    mSim.ScheduleLoad(
        AdSource::MobileInterstitial, &mLoaded,
        [this] {
            mLoaded = true;
            Trace("loaded");
        },
        [this](const std::string& error) { Trace("failed", error); });
}

bool InterstitialAd::Show() {
    if (mDestroyed) return false;
    Trace("show");
    if (!mLoaded) {
        Trace("not-ready");
        return false;
    }
    mLoaded = false;
    mShowing = true;
    Trace("shown");
    const std::uint64_t close = mSim.Schedule(this, mSim.closeAfterSeconds, [this] { Close(); });
    mSim.PutOnScreen({AdSource::MobileInterstitial, ScreenAdKind::Interstitial, mAdUnitId, mSim.Now(),
                      mSim.Now() + mSim.closeAfterSeconds, close});
    return true;
}

void InterstitialAd::Close() {
    std::shared_ptr<InterstitialAd> keepAlive = weak_from_this().lock();
    mShowing = false;
    Trace("closed");
    std::vector<AdEventHandler<InterstitialAd>> handlers = mClosedHandlers;
    for (const auto& handler : handlers) {
        if (mDestroyed) break;
        handler(*this, AdEventArgs{});
    }
}

void InterstitialAd::Destroy() {
    if (mDestroyed) return;
    Trace("destroy");
    mDestroyed = true;
    mLoaded = false;
    mShowing = false;
    mSim.Cancel(this);
    mSim.Cancel(&mLoaded);
}

void InterstitialAd::SubscribeAdClosed(AdEventHandler<InterstitialAd> handler) {
    mClosedHandlers.push_back(std::move(handler));
}

}  // namespace fd::ads
