// Advertising and promotion.
#include "game/ads/AdsTypes.h"

#include "engine/core/Reflection.h"
#include "game/ads/AdStandIn.h"
#include "game/ads/AdvertisementManager.h"
#include "game/ads/InterstitialAdScene.h"
#include "game/ads/BannerFace.h"
#include "game/ads/SuccessBanner.h"

namespace fd {

// Enters the advertising and promotion components in the given TypeRegistry, one Register call for
// each type, BannerFace and the SuccessBanner it follows among them.
void RegisterAdsTypes(TypeRegistry& r) {
    r.Register<AdvertisementManager>();
    r.Register<InterstitialAdScene>();
    r.Register<SuccessBanner>();
    r.Register<BannerFace>();
    r.Register<AdStandIn>();
}

}  // namespace fd
