// The mobile-ads package's interstitial: loaded from an ad unit, shown full screen by the game, closed by
// the user.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "packages/ads/AdEventArgs.h"
#include "packages/ads/AdRequest.h"

namespace fd::ads {

class AdSimulator;

/// Made by MobileAds::CreateInterstitial; the game owns it and destroys it when done. One load gives one
/// show: after a show IsLoaded is false until a new load completes. Traced as "mobile-interstitial".
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;
    ~InterstitialAd();

    /// Requests an ad; answered by the mobile-interstitial fill at an Advance. A load made while another is
    /// pending replaces it. Ignored after Destroy.
    void Load(const AdRequest& request);
    /// True from a completed load until the ad is shown or destroyed.
    bool IsLoaded() const { return mLoaded; }
    /// Shows the loaded ad and returns true; the simulated user closes it closeAfterSeconds later and the
    /// ad-closed event fires then, once. Without a loaded ad nothing is shown and the result is false.
    bool Show();
    /// Releases the ad: no event fires after this, a pending load or close is dropped, later calls are
    /// ignored. May be called from one of its own event handlers.
    void Destroy();
    /// Adds a handler of the ad-closed event. Handlers run inside AdSimulator::Advance; one may destroy the
    /// ad and drop the last reference to it (later handlers are then skipped).
    void SubscribeAdClosed(AdEventHandler<InterstitialAd> handler);

    bool IsShowing() const { return mShowing; }
    bool IsDestroyed() const { return mDestroyed; }
    const std::string& AdUnitId() const { return mAdUnitId; }

private:
    friend class MobileAds;

    InterstitialAd(AdSimulator& simulator, std::string adUnitId);
    void Trace(const char* op, const std::string& error = {});
    void Close();

    AdSimulator& mSim;
    std::string mAdUnitId;
    bool mLoaded = false;
    bool mShowing = false;
    bool mDestroyed = false;
    std::vector<AdEventHandler<InterstitialAd>> mClosedHandlers;
};

}  // namespace fd::ads
