// The fill of every ad source at once, and its text form as the --ads flag gives it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "packages/ads/AdFill.h"
#include "packages/ads/AdSource.h"

namespace fd::ads {

/// One fill per source, indexed by AdSource. Default: every source Ready.
struct AdsMode {
    std::array<AdFill, cAdSourceCount> fills{};
    /// The simulated user skips every rewarded video before its end ("video=skip": loads as ready).
    bool skipVideos = false;

    static AdsMode All() { return {}; }
    static AdsMode None();

    const AdFill& For(AdSource source) const { return fills[static_cast<std::size_t>(source)]; }
    AdFill& For(AdSource source) { return fills[static_cast<std::size_t>(source)]; }

    bool operator==(const AdsMode&) const = default;
};

/// The result of ParseAdsMode: `mode` when `error` is empty; otherwise `error` is one line naming the bad
/// word and its column, and `badWord` / `column` say the same for callers that point at it.
struct AdsModeParse {
    AdsMode mode;
    std::string error;
    std::string badWord;     ///< the offending word as written (empty when the text or an item is empty)
    std::size_t column = 0;  ///< 1-based character position of the offending word in the text

    bool Ok() const { return error.empty(); }
};

/// Reads the --ads flag. Forms:
/// - "all": every source Ready; "none": every source Never;
/// - a comma list of items applied left to right, each "all", "none" or SOURCE=MODE, where SOURCE is
///   mobile-banner, mobile-interstitial, mobile (both mobile-ads sources), video, net1 or net2, and MODE is
///   ready, never, after:SECONDS (a finite number >= 0) or fail:TEXT (TEXT non-empty, up to the next comma);
///   video also takes skip (videos load as ready, and the user skips the rewarded ones).
/// Sources no item names are Ready. Spaces around items, names and modes are ignored; case matters.
/// Example: "mobile=ready,video=never,net1=after:3,net2=fail:No fill". Never throws.
AdsModeParse ParseAdsMode(std::string_view text);

}  // namespace fd::ads
