// The ad accounts, placements and package id of this build, under the names the ad code uses.
#pragma once

#include <string>

namespace fd {

/// Static texts only; assigned once from BuildSettings when the program starts, never changed.
struct AdUnits {
    static const std::string BUNDLE_ID;             ///< package id, for the rate link
    static const std::string VIDEO_ADS;             ///< video-ads game id, 7 digits
    static const std::string ADMOB_ID;              ///< mobile-ads application id
    static const std::string ADMOB_BANNER;          ///< ad unit of the top banner
    static const std::string ADMOB_SUCCESS_BANNER;  ///< ad unit of the success-panel rectangle
    static const std::string ADMOB_INTERSITIAL;     ///< ad unit of the interstitial
    static const std::string FBADS;                 ///< second network's placement id
};

}  // namespace fd
