// The mobile-ads package's entry point: it makes the views and interstitials and keeps banners alive the
// way the platform keeps them on screen.
#include "packages/ads/MobileAds.h"

#include "packages/ads/AdSimulator.h"

namespace fd::ads {

void MobileAds::Initialize(const std::string& applicationId) {
    mInitialized = true;
    mApplicationId = applicationId;
    mSim.Trace("mobile", "initialise", applicationId);
}

std::shared_ptr<BannerView> MobileAds::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                        AdPosition position) {
    std::shared_ptr<BannerView> banner(new BannerView(mSim, adUnitId, size, position));
    mBanners.push_back(banner);
    banner->Trace("create");
    return banner;
}

std::shared_ptr<InterstitialAd> MobileAds::CreateInterstitial(const std::string& adUnitId) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(mSim, adUnitId));
    ad->Trace("create");
    return ad;
}

}  // namespace fd::ads
