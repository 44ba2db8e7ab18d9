// The first interstitial network: the game caches interstitials at named locations and shows them there.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace fd::ads {

class AdSimulator;

/// Locations are free texts; the game uses AdLocation::HomeScreen and AdLocation::Default. Each location
/// holds at most one cached interstitial, and a show uses it up: nothing is cached again until the game
/// asks. Traced as "net1", detail the location.
class FirstNetworkAds {
public:
    explicit FirstNetworkAds(AdSimulator& simulator) : mSim(simulator) {}
    FirstNetworkAds(const FirstNetworkAds&) = delete;
    FirstNetworkAds& operator=(const FirstNetworkAds&) = delete;
    ~FirstNetworkAds();

    /// Asks for an interstitial at `location`, answered by the net1 fill at an Advance (a failure is traced
    /// and otherwise silent). Ignored while one is cached or being cached there.
    void CacheInterstitial(std::string_view location);
    /// Shows the interstitial cached at `location` and returns true; the simulated user closes it
    /// closeAfterSeconds later. With nothing cached there (never asked, still loading, failed, already
    /// shown) nothing is shown and the result is false.
    bool ShowInterstitial(std::string_view location);
    bool HasInterstitial(std::string_view location) const;
    /// Interstitials of this network on screen now.
    int ShowingCount() const { return mShowing; }

private:
    enum class CacheState { Loading, Cached };

    AdSimulator& mSim;
    std::map<std::string, CacheState, std::less<>> mCache;
    int mShowing = 0;
};

}  // namespace fd::ads
