// The adapter of the second interstitial network, on the ad manager's object: one ad at a time, loaded
// again after each close.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace fd {

namespace ads {
class SecondNetworkInterstitial;
}

/// Needs the world's AdsSystem. Its callbacks run inside the simulator's step (after Update), each
/// under the engine's fault isolation.
class InterstitialAdScene : public Component {
public:
    FD_COMPONENT(InterstitialAdScene)
    static void Describe(TypeInfo<InterstitialAdScene>& t);

    /// Makes a new ad for FBADS, registers it with this object, sets its callbacks and starts loading.
    /// The ad it held before is dropped (did-close has disposed it already).
    void LoadInterstitial();
    /// Shows the loaded ad; with none loaded hands on to the world's AdvertisementManager's MainStart().
    void ShowInterstitial();
    /// Shows the loaded ad; with none loaded asks the first network to show at its default location.
    void ShowInterstitial1();

    // For tests and dumps.
    bool IsLoaded() const { return isLoaded; }
    bool DidClose() const { return didClose; }
    const std::shared_ptr<ads::SecondNetworkInterstitial>& CurrentAd() const { return interstitialAd; }

private:
    /// Shows the loaded ad and returns true, or returns false when none is loaded.
    bool TryShow();

    std::shared_ptr<ads::SecondNetworkInterstitial> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
};

}  // namespace fd
