// The second network's ad object. Its did-close callback is where the game disposes it and makes the next
// one, so every callback runs with the object kept alive and reads nothing of it afterwards.
#include "packages/ads/SecondNetworkInterstitial.h"

#include "packages/ads/AdSimulator.h"

namespace fd::ads {

std::shared_ptr<SecondNetworkInterstitial> SecondNetworkInterstitial::Create(AdSimulator& simulator,
                                                                             std::string placementId) {
    std::shared_ptr<SecondNetworkInterstitial> ad(
        new SecondNetworkInterstitial(simulator, std::move(placementId)));
    ad->Trace("create");
    return ad;
}

SecondNetworkInterstitial::SecondNetworkInterstitial(AdSimulator& simulator, std::string placementId)
    : mSim(simulator), mPlacementId(std::move(placementId)) {}

// Loads are keyed by the load state, everything that follows a show by the object.
SecondNetworkInterstitial::~SecondNetworkInterstitial() {
    mSim.Cancel(this);
    mSim.Cancel(&mLoaded);
}

void SecondNetworkInterstitial::Trace(const char* op, const std::string& error) {
    mSim.Trace(AdSource::SecondNetwork, op, mPlacementId, error);
}

void SecondNetworkInterstitial::Run(const std::function<void()>& callback) {
    if (mDisposed || !callback) return;
    std::shared_ptr<SecondNetworkInterstitial> keepAlive = weak_from_this().lock();
    std::function<void()> copy = callback;  // the callback may reassign the member it came from
    copy();
}

void SecondNetworkInterstitial::Register(const std::string& owner) {
    if (mDisposed) return;
    mOwner = owner;
    mSim.Trace(AdSource::SecondNetwork, "register", mPlacementId + " @ " + owner);
}

void SecondNetworkInterstitial::Load() {
    if (mDisposed) return;
    Trace("load");
    mSim.Cancel(&mLoaded);
    auto failed = [this](const std::string& error) {
        Trace("failed", error);
        if (mDisposed || !didFailToLoad) return;
        std::shared_ptr<SecondNetworkInterstitial> keepAlive = weak_from_this().lock();
        std::function<void(const std::string&)> copy = didFailToLoad;
        copy(error);
    };
    if (mOwner.empty()) {
        mSim.Schedule(&mLoaded, 0.0, [failed] { failed(cNotRegisteredError); });
        return;
    }
    mSim.ScheduleLoad(
        AdSource::SecondNetwork, &mLoaded,
        [this] {
            mLoaded = true;
            Trace("loaded");
            Run(didLoad);
        },
        failed);
}

bool SecondNetworkInterstitial::Show() {
    if (mDisposed) return false;
    Trace("show");
    if (!mLoaded) {
        Trace("not-ready");
        return false;
    }
    mLoaded = false;
    mShowing = true;
    Trace("shown");
    mSim.Schedule(this, 0.0, [this] {
        Trace("impression");
        Run(willLogImpression);
    });
    const std::uint64_t close = mSim.Schedule(this, mSim.closeAfterSeconds, [this] {
        mShowing = false;
        Trace("closed");
        Run(didClose);
    });
    mSim.PutOnScreen({AdSource::SecondNetwork, ScreenAdKind::Interstitial, mPlacementId, mSim.Now(),
                      mSim.Now() + mSim.closeAfterSeconds, close});
    return true;
}

void SecondNetworkInterstitial::Dispose() {
    if (mDisposed) return;
    Trace("dispose");
    mDisposed = true;
    mLoaded = false;
    mShowing = false;
    mSim.Cancel(this);
    mSim.Cancel(&mLoaded);
}

void SecondNetworkInterstitial::Click() {
    Trace("click");
    Run(didClick);
}

void SecondNetworkInterstitial::Leave() {
    // The screen is gone, so the user can no longer close it.
    mShowing = false;
    mSim.Cancel(this);
    Trace("activity-destroyed");
    Run(activityDestroyed);
}

}  // namespace fd::ads
