// The one ad manager of a run: created with the first scene, kept through every scene load. It requests
// ads at launch, answers each placement with its own order of sources, and opens the store links.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WorldLocal.h"

namespace fd {

namespace ads {
class BannerView;
class InterstitialAd;
}  // namespace ads

class AdsSystem;
class InterstitialAdScene;

/// Needs the world's AdsSystem and an InterstitialAdScene on its own object. Every operation runs on
/// the frame thread; none waits for an ad or reports failure: with nothing ready a placement shows
/// nothing (or leaves it to the first network) and returns at once.
class AdvertisementManager : public Component {
public:
    FD_COMPONENT(AdvertisementManager)
    static void Describe(TypeInfo<AdvertisementManager>& t);

    /// The one live manager of a world; every caller goes through it. Each world has its own, kept
    /// through the world's scene loads.
    static constexpr WorldLocal<Ref<AdvertisementManager>> instance{};
    /// `world`'s manager; throws MissingReference when it has none.
    static AdvertisementManager& Of(World& world) { return *instance.In(world); }

    /// Top banner; hidden and shown by the level controller.
    std::shared_ptr<ads::BannerView> bannerView;
    /// Medium rectangle for the success panel; hidden until the level controller shows it.
    std::shared_ptr<ads::BannerView> successBannerView;

    /// Later copies remove their own object; the first survives scene loads and makes its requests.
    void Awake() override;

    // Placements: each tries its sources in order and stops at the first that shows.
    void MainStart();
    void MainExit();
    void MainMenu();
    void Restart();
    void StartInstuctions();
    void StartInstuctions1();
    void Combination1();
    void Combination2();
    // Store links.
    void RateUs();
    void MoreGames();
    // Requests and event handlers.
    void RequestBanner();
    void RequestInterstitial();
    void RequestSuccessBanner();
    void HandleBannerOnAdOpened();
    void HandleSuccessbannerOnAdOpened();
    void HandleInterstitialOnAdClosed();

    /// The current mobile-ads interstitial (null before the launch requests); for tests and dumps.
    const std::shared_ptr<ads::InterstitialAd>& CurrentInterstitial() const { return interstitialAd; }
    /// True for a later copy that removed itself; it takes no part in anything.
    bool IsRetired() const { return mRetired; }

private:
    AdsSystem& Ads() const;
    InterstitialAdScene& Adapter() const;
    /// Each returns true when it showed an ad, so a placement stops there.
    bool TryInterstitial();
    bool TryVideo();
    /// Runs `handler` on this manager from inside an ad event, with the engine's fault isolation.
    template <class F>
    auto Guarded(const char* callback, F handler);

    std::shared_ptr<ads::InterstitialAd> interstitialAd;
    bool mRetired = false;
};

}  // namespace fd
