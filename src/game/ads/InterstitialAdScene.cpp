// The second network's adapter. The callbacks are the network's; each runs inside the simulator's step
// and reaches this component through a Ref, so a callback after the object has gone does nothing.
#include "game/ads/InterstitialAdScene.h"

#include "engine/core/World.h"
#include "game/ads/AdUnits.h"
#include "game/ads/AdsSystem.h"
#include "game/ads/AdvertisementManager.h"
#include "packages/ads/AdLocation.h"
#include "packages/ads/SecondNetworkInterstitial.h"

namespace fd {

// Keeps one interstitial of the second network in hand and shows it on request. LoadInterstitial
// makes the ad, and its didLoad callback sets isLoaded, the flag TryShow requires and clears again
// on showing. A close disposes the ad and loads the next one. With nothing loaded, the show
// methods differ only in where they hand on.
void InterstitialAdScene::Describe(TypeInfo<InterstitialAdScene>& t) {
    FD_OP(t, LoadInterstitial);
    FD_OP(t, ShowInterstitial);
    FD_OP(t, ShowInterstitial1);
}

namespace {
/// A callback that runs `body` on the adapter, if it is still there, under fault isolation.
template <class F>
auto OnAdapter(InterstitialAdScene& adapter, const char* callback, F body) {
    Ref<InterstitialAdScene> self(adapter);
    // Generic, so one wrapper fits every event: didFailToLoad hands its error text to the body,
    // the others hand over nothing.
    return [self, callback, body](auto&&... args) {
        if (InterstitialAdScene* a = self.Get())
            a->GetWorld().Guard(*a, callback, [&] { body(*a, args...); });
    };
}
}  // namespace

void InterstitialAdScene::LoadInterstitial() {
    interstitialAd = AdsSystem::Of(GetWorld()).CreateSecondNetworkInterstitial(AdUnits::FBADS);
    interstitialAd->Register(Object().Path());
    interstitialAd->didLoad = OnAdapter(*this, "didLoad", [](InterstitialAdScene& a) {
        a.DebugLog("Interstitial ad loaded.");
        a.isLoaded = true;
        a.didClose = false;
    });
    interstitialAd->didFailToLoad =
        OnAdapter(*this, "didFailToLoad", [](InterstitialAdScene& a, const std::string& e) {
            // isLoaded stays as it was and no new load starts here, so later shows go to their
            // fallback.
            a.DebugLog("Interstitial ad failed to load with error: " + e);
        });
    interstitialAd->willLogImpression = OnAdapter(*this, "willLogImpression", [](InterstitialAdScene& a) {
        a.DebugLog("Interstitial ad logged impression.");
    });
    interstitialAd->didClick =
        OnAdapter(*this, "didClick", [](InterstitialAdScene& a) { a.DebugLog("Interstitial ad clicked."); });
    interstitialAd->didClose = OnAdapter(*this, "didClose", [](InterstitialAdScene& a) {
        a.DebugLog("Interstitial ad did close.");
        // Stays true until the next ad's didLoad, so an activityDestroyed that follows the close
        // returns without logging.
        a.didClose = true;
        if (a.interstitialAd) a.interstitialAd->Dispose();
        a.LoadInterstitial();
    });
    interstitialAd->activityDestroyed = OnAdapter(*this, "activityDestroyed", [](InterstitialAdScene& a) {
        if (a.didClose) return;
        a.DebugLog("Interstitial activity destroyed without being closed first.");
        a.DebugLog("Game should resume.");
    });
    interstitialAd->Load();
}

bool InterstitialAdScene::TryShow() {
    // Only didLoad sets this flag, so past this check interstitialAd is not null.
    if (!isLoaded) return false;
    interstitialAd->Show();
    // Each load allows one show: a second call before the next didLoad returns false.
    isLoaded = false;
    return true;
}

void InterstitialAdScene::ShowInterstitial() {
    // MainStart tries only the mobile-ads interstitial and never calls back here, so the hand-on
    // cannot loop.
    if (!TryShow()) AdvertisementManager::Of(GetWorld()).MainStart();
}

void InterstitialAdScene::ShowInterstitial1() {
    if (!TryShow()) AdsSystem::Of(GetWorld()).FirstNetwork().ShowInterstitial(ads::AdLocation::Default);
}

}  // namespace fd
