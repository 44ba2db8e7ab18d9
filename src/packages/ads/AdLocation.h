// The first interstitial network's predefined locations, by which the game caches and shows its ads.
#pragma once

#include <string_view>

namespace fd::ads {

struct AdLocation {
    static constexpr std::string_view HomeScreen = "Home Screen";
    static constexpr std::string_view Default = "Default";
};

}  // namespace fd::ads
