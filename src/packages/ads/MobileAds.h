// The mobile-ads package: initialised with the application id, it makes banner views and interstitials.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "packages/ads/BannerView.h"
#include "packages/ads/InterstitialAd.h"

namespace fd::ads {

class AdSimulator;

/// The package's entry point. Banner views it makes live as long as the package (the platform keeps them
/// on screen); interstitials live as long as the game holds them.
class MobileAds {
public:
    explicit MobileAds(AdSimulator& simulator) : mSim(simulator) {}
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    /// Records the application id (traced "initialise"). Loads do not wait for it.
    void Initialize(const std::string& applicationId);
    /// A new banner view for `adUnitId`, not loaded and not hidden (traced "create").
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position);
    /// A new interstitial for `adUnitId`, not loaded (traced "create").
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId);

    bool IsInitialized() const { return mInitialized; }
    const std::string& ApplicationId() const { return mApplicationId; }
    /// Every banner view made so far, oldest first.
    const std::vector<std::shared_ptr<BannerView>>& Banners() const { return mBanners; }

private:
    AdSimulator& mSim;
    bool mInitialized = false;
    std::string mApplicationId;
    std::vector<std::shared_ptr<BannerView>> mBanners;
};

}  // namespace fd::ads
