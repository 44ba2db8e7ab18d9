// Every game component type, by subsystem, and the resets of the game's process-wide statics.
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "engine/core/Statics.h"
#include "game/ads/AdvertisementManager.h"
#include "game/ads/InterstitialAdScene.h"
#include "game/ads/SuccessBanner.h"
#include "packages/PackageTypes.h"

namespace fd {

void RegisterGameTypes() {
    static const bool once = [] {
        RegisterEngineTypes();
        RegisterPackageTypes();
        TypeRegistry& r = TypeRegistry::Get();

        // Advertising and promotion.
        r.Register<AdvertisementManager>();
        r.Register<InterstitialAdScene>();
        r.Register<SuccessBanner>();
        RegisterStaticReset([] { AdvertisementManager::instance = nullptr; });
        RegisterStaticReset([] { SuccessBanner::BannerNo = 0; });
        return true;
    }();
    (void)once;
}

}  // namespace fd
