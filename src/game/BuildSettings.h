// Identifiers that are settings of the build: ad accounts and placements, package ids, store search.
#pragma once

#include <array>
#include <string>

namespace fd {

/// Placeholder values of the right forms, not real accounts. A build for a store replaces them here.
struct BuildSettings {
    std::string bundleId = "com.familyday.mobile";
    std::string videoAdsGameId = "1234567";
    std::string mobileAdsAppId = "mobile-ads-pub-0000000000000000~0000000000";
    std::string mobileAdsBanner = "mobile-ads-pub-0000000000000000/0000000001";
    std::string mobileAdsSuccessBanner = "mobile-ads-pub-0000000000000000/0000000002";
    std::string mobileAdsInterstitial = "mobile-ads-pub-0000000000000000/0000000003";
    std::string secondNetworkPlacement = "000000000000001_000000000000002";
    /// The publisher's name with "+" between words, for the store search link.
    std::string publisherSearchTerm = "Family+Day+Games";
    /// Sibling titles opened by the three promotion buttons of the level panels.
    std::array<std::string, 3> promoPackages = {"com.familyday.kitchen", "com.familyday.school",
                                                "com.familyday.garden"};

    static const BuildSettings& Get();
};

}  // namespace fd
