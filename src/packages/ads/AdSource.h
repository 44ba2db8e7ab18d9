// The five ad sources the simulator fills: the mobile-ads package's banners and interstitial, the video-ads
// service and the two interstitial networks.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace fd::ads {

enum class AdSource {
    MobileBanner,        ///< banner views of the mobile-ads package
    MobileInterstitial,  ///< interstitials of the mobile-ads package
    Video,               ///< the video-ads service's default placement
    FirstNetwork,        ///< the first interstitial network (named locations)
    SecondNetwork,       ///< the second interstitial network (one placement)
};

inline constexpr std::size_t cAdSourceCount = 5;

FD_ENUM_NAMES(AdSource, {AdSource::MobileBanner, "mobile-banner"},
              {AdSource::MobileInterstitial, "mobile-interstitial"}, {AdSource::Video, "video"},
              {AdSource::FirstNetwork, "net1"}, {AdSource::SecondNetwork, "net2"})

/// The source's name in traces and in the --ads flag: "mobile-banner", "mobile-interstitial", "video",
/// "net1", "net2".
inline std::string_view AdSourceName(AdSource source) {
    return NameOf(source);
}

}  // namespace fd::ads
