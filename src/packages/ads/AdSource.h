// The five ad sources the simulator fills: the mobile-ads package's banners and interstitial, the video-ads
// service and the two interstitial networks.
#pragma once

#include <cstddef>
#include <string_view>

namespace fd::ads {

enum class AdSource {
    MobileBanner,        ///< banner views of the mobile-ads package
    MobileInterstitial,  ///< interstitials of the mobile-ads package
    Video,               ///< the video-ads service's default placement
    FirstNetwork,        ///< the first interstitial network (named locations)
    SecondNetwork,       ///< the second interstitial network (one placement)
};

inline constexpr std::size_t cAdSourceCount = 5;

/// The source's name in traces and in the --ads flag: "mobile-banner", "mobile-interstitial", "video",
/// "net1", "net2".
constexpr std::string_view AdSourceName(AdSource source) {
    switch (source) {
        case AdSource::MobileBanner:
            return "mobile-banner";
        case AdSource::MobileInterstitial:
            return "mobile-interstitial";
        case AdSource::Video:
            return "video";
        case AdSource::FirstNetwork:
            return "net1";
        case AdSource::SecondNetwork:
            return "net2";
    }
    return "?";
}

}  // namespace fd::ads
