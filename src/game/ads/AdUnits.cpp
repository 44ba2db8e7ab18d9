// Taken from BuildSettings (a function-local static, so it is ready whenever these are initialised).
#include "game/ads/AdUnits.h"

#include "game/BuildSettings.h"

namespace fd {

const std::string AdUnits::BUNDLE_ID = BuildSettings::Get().bundleId;
const std::string AdUnits::VIDEO_ADS = BuildSettings::Get().videoAdsGameId;
const std::string AdUnits::ADMOB_ID = BuildSettings::Get().mobileAdsAppId;
const std::string AdUnits::ADMOB_BANNER = BuildSettings::Get().mobileAdsBanner;
const std::string AdUnits::ADMOB_SUCCESS_BANNER = BuildSettings::Get().mobileAdsSuccessBanner;
const std::string AdUnits::ADMOB_INTERSITIAL = BuildSettings::Get().mobileAdsInterstitial;
const std::string AdUnits::FBADS = BuildSettings::Get().secondNetworkPlacement;

}  // namespace fd
