// The four ad sources of the platform, simulated: one AdSimulator and the stand-ins made on it, stepped
// with the frame and traced as "ad" lines. Game code reaches them through the world's AdsSystem.
#pragma once

#include <memory>
#include <string>

#include "engine/core/WorldSystem.h"
#include "packages/ads/AdSimulator.h"
#include "packages/ads/FirstNetworkAds.h"
#include "packages/ads/MobileAds.h"
#include "packages/ads/SecondNetworkInterstitial.h"
#include "packages/ads/VideoAds.h"

namespace fd {

class World;

/// Owns the simulator and the stand-ins (the simulator is declared first so it outlives every ad object
/// the stand-ins made). The App installs one per launch with the --ads fill; a test world adds its own.
/// Every AdTraceEvent becomes a trace line {"kind":"ad","source":..,"op":..,"detail":..} (plus "error"
/// for a failed load). Single-threaded, like the world.
class AdsSystem : public WorldSystem {
public:
    /// `world` must outlive the system (it does: the world owns it). Install with
    /// `world.AddSystem<AdsSystem>(world, mode)`.
    AdsSystem(World& world, const ads::AdsMode& mode = ads::AdsMode::All());
    AdsSystem(const AdsSystem&) = delete;
    AdsSystem& operator=(const AdsSystem&) = delete;

    /// The world's AdsSystem. Throws std::logic_error naming the fault when none was installed (the
    /// engine's fault isolation turns that into one error line for the calling operation).
    static AdsSystem& Of(const World& world);

    /// Moves the simulator to the world's unscaled time: ad answers and the simulated user keep going
    /// while game time stands still (time scale 0), as a platform's ads would.
    void FrameUpdate(World& world, float dt) override;

    ads::AdSimulator& Simulator() { return mSimulator; }
    ads::MobileAds& Mobile() { return mMobile; }
    ads::VideoAds& Video() { return mVideo; }
    ads::FirstNetworkAds& FirstNetwork() { return mFirstNetwork; }
    /// The second network's factory: a new interstitial for `placementId`, not registered, not loaded.
    std::shared_ptr<ads::SecondNetworkInterstitial> CreateSecondNetworkInterstitial(std::string placementId);

private:
    ads::AdSimulator mSimulator;
    ads::MobileAds mMobile{mSimulator};
    ads::VideoAds mVideo{mSimulator};
    ads::FirstNetworkAds mFirstNetwork{mSimulator};
};

}  // namespace fd
