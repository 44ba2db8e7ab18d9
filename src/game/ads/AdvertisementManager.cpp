// The ad manager: launch requests, the placements with their fallback chains, banner and interstitial
// renewal, and the store links. Ad events arrive inside the simulator's step, so each handler runs
// under the engine's fault isolation like any other call into game code.
#include "game/ads/AdvertisementManager.h"

#include "engine/core/World.h"
#include "game/BuildSettings.h"
#include "game/ads/AdUnits.h"
#include "game/ads/AdsSystem.h"
#include "game/ads/InterstitialAdScene.h"
#include "packages/ads/AdLocation.h"
#include "packages/ads/AdRequest.h"
#include "packages/ads/BannerView.h"
#include "packages/ads/InterstitialAd.h"

namespace fd {

namespace {
constexpr const char* cAdOpenedLine = "HandleAdOpened event received";

ads::AdRequest EmptyRequest() {
    return ads::AdRequest::Builder().Build();
}
}  // namespace

void AdvertisementManager::Describe(TypeInfo<AdvertisementManager>& t) {
    FD_OP(t, MainStart);
    FD_OP(t, MainExit);
    FD_OP(t, MainMenu);
    FD_OP(t, Restart);
    FD_OP(t, StartInstuctions);
    FD_OP(t, StartInstuctions1);
    FD_OP(t, Combination1);
    FD_OP(t, Combination2);
    FD_OP(t, RateUs);
    FD_OP(t, MoreGames);
    FD_OP(t, RequestBanner);
    FD_OP(t, RequestInterstitial);
    FD_OP(t, RequestSuccessBanner);
    FD_OP(t, HandleBannerOnAdOpened);
    FD_OP(t, HandleSuccessbannerOnAdOpened);
    FD_OP(t, HandleInterstitialOnAdClosed);
}

AdsSystem& AdvertisementManager::Ads() const {
    return AdsSystem::Of(GetWorld());
}

InterstitialAdScene& AdvertisementManager::Adapter() const {
    return Require<InterstitialAdScene>();
}

template <class F>
auto AdvertisementManager::Guarded(const char* callback, F handler) {
    Ref<AdvertisementManager> self(this);
    return [self, callback, handler](auto&&...) {
        if (AdvertisementManager* m = self.Get()) m->GetWorld().Guard(*m, callback, [&] { (m->*handler)(); });
    };
}

// ------------------------------------------------------------------ creation and launch

void AdvertisementManager::Awake() {
    Ref<AdvertisementManager>& one = instance.In(GetWorld());
    if (!one) {
        one = this;
    } else if (one.Get() != this) {
        // The first scene was loaded again: the manager of the first load stays the only one.
        mRetired = true;
        GetWorld().Destroy(Object());
        return;
    }
    GetWorld().DontDestroyOnLoad(Object());

    AdsSystem& ads = Ads();
    ads.Video().Initialize(AdUnits::VIDEO_ADS);
    ads.Mobile().Initialize(AdUnits::ADMOB_ID);
    RequestBanner();
    RequestInterstitial();
    RequestSuccessBanner();
    ads.FirstNetwork().CacheInterstitial(ads::AdLocation::HomeScreen);
    ads.FirstNetwork().CacheInterstitial(ads::AdLocation::Default);
    Adapter().LoadInterstitial();
}

// ------------------------------------------------------------------ requests and handlers

void AdvertisementManager::RequestBanner() {
    // The view that was up before stays where it is: the platform keeps it on screen.
    bannerView = Ads().Mobile().CreateBannerView(AdUnits::ADMOB_BANNER, ads::AdSize::SmartBanner,
                                                 ads::AdPosition::Top);
    bannerView->SubscribeAdOpening(
        Guarded("HandleBannerOnAdOpened", &AdvertisementManager::HandleBannerOnAdOpened));
    bannerView->Load(EmptyRequest());
}

void AdvertisementManager::RequestInterstitial() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = Ads().Mobile().CreateInterstitial(AdUnits::ADMOB_INTERSITIAL);
    interstitialAd->SubscribeAdClosed(
        Guarded("HandleInterstitialOnAdClosed", &AdvertisementManager::HandleInterstitialOnAdClosed));
    interstitialAd->Load(EmptyRequest());
}

void AdvertisementManager::RequestSuccessBanner() {
    successBannerView = Ads().Mobile().CreateBannerView(
        AdUnits::ADMOB_SUCCESS_BANNER, ads::AdSize::MediumRectangle, ads::AdPosition::BottomLeft);
    successBannerView->SubscribeAdOpening(
        Guarded("HandleSuccessbannerOnAdOpened", &AdvertisementManager::HandleSuccessbannerOnAdOpened));
    successBannerView->Load(EmptyRequest());
    // Hidden before its load completes, so it never flashes up before the success panel asks for it.
    successBannerView->Hide();
}

void AdvertisementManager::HandleBannerOnAdOpened() {
    DebugLog(cAdOpenedLine);
    RequestBanner();
}

void AdvertisementManager::HandleSuccessbannerOnAdOpened() {
    DebugLog(cAdOpenedLine);
    RequestSuccessBanner();
}

void AdvertisementManager::HandleInterstitialOnAdClosed() {
    DebugLog(cAdOpenedLine);
    RequestInterstitial();
}

// ------------------------------------------------------------------ placements

bool AdvertisementManager::TryInterstitial() {
    if (!interstitialAd || !interstitialAd->IsLoaded()) return false;
    interstitialAd->Show();
    return true;
}

bool AdvertisementManager::TryVideo() {
    ads::VideoAds& video = Ads().Video();
    if (!video.IsReady()) return false;
    video.Show();
    return true;
}

// The first network is never asked whether it has an ad cached: its show call ends every chain it is in,
// and the network decides whether anything goes up.

void AdvertisementManager::MainStart() {
    TryInterstitial();
}

void AdvertisementManager::MainExit() {
    if (!TryInterstitial()) Ads().FirstNetwork().ShowInterstitial(ads::AdLocation::HomeScreen);
}

void AdvertisementManager::MainMenu() {
    if (!TryVideo()) Ads().FirstNetwork().ShowInterstitial(ads::AdLocation::Default);
}

void AdvertisementManager::Restart() {
    if (!TryInterstitial()) Ads().FirstNetwork().ShowInterstitial(ads::AdLocation::HomeScreen);
}

void AdvertisementManager::StartInstuctions() {
    Adapter().ShowInterstitial();
}

void AdvertisementManager::StartInstuctions1() {
    if (!TryInterstitial()) Ads().FirstNetwork().ShowInterstitial(ads::AdLocation::HomeScreen);
}

void AdvertisementManager::Combination1() {
    if (TryVideo() || TryInterstitial()) return;
    Adapter().ShowInterstitial1();
}

void AdvertisementManager::Combination2() {
    DebugLog("add1");
    if (TryInterstitial() || TryVideo()) return;
    Adapter().ShowInterstitial1();
}

// ------------------------------------------------------------------ store links

void AdvertisementManager::RateUs() {
    GetWorld().OpenURL("market://details?id=" + AdUnits::BUNDLE_ID);
}

void AdvertisementManager::MoreGames() {
    GetWorld().OpenURL("market://search?q=pub:" + BuildSettings::Get().publisherSearchTerm);
}

}  // namespace fd
