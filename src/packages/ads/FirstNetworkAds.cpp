// The first network's cache by location. A show never fetches: what is not cached is not shown.
#include "packages/ads/FirstNetworkAds.h"

#include "packages/ads/AdSimulator.h"

namespace fd::ads {

// Keeps one cache entry per location and moves it from loading to cached to shown. A cache request
// adds the entry and hands the simulator callbacks that mark it cached or remove it; a show
// removes it and schedules the close. Those callbacks hold a raw pointer to this object, so the
// destructor cancels them by the same key.
FirstNetworkAds::~FirstNetworkAds() {
    mSim.Cancel(this);
}

void FirstNetworkAds::CacheInterstitial(std::string_view location) {
    mSim.Trace(AdSource::FirstNetwork, "cache", location);
    if (mCache.find(location) != mCache.end()) return;
    std::string key(location);
    // The entry goes in before the answer comes, so a repeated request stops at the check above.
    mCache.emplace(key, CacheState::Loading);
    mSim.ScheduleLoad(
        AdSource::FirstNetwork, this,
        [this, key] {
            mCache[key] = CacheState::Cached;
            mSim.Trace(AdSource::FirstNetwork, "loaded", key);
        },
        [this, key](const std::string& error) {
            // Without this the entry would stay Loading and block later requests for the location.
            mCache.erase(key);
            mSim.Trace(AdSource::FirstNetwork, "failed", key, error);
        });
}

bool FirstNetworkAds::ShowInterstitial(std::string_view location) {
    mSim.Trace(AdSource::FirstNetwork, "show", location);
    auto it = mCache.find(location);
    if (it == mCache.end() || it->second != CacheState::Cached) {
        mSim.Trace(AdSource::FirstNetwork, "not-ready", location);
        return false;
    }
    mCache.erase(it);
    ++mShowing;
    mSim.Trace(AdSource::FirstNetwork, "shown", location);
    // The callback owns its copy of the location, as the caller's text may be gone by then.
    const std::uint64_t close = mSim.Schedule(this, mSim.closeAfterSeconds, [this, key = std::string(location)] {
        --mShowing;
        mSim.Trace(AdSource::FirstNetwork, "closed", key);
    });
    mSim.PutOnScreen({AdSource::FirstNetwork, ScreenAdKind::Interstitial, std::string(location), mSim.Now(),
                      mSim.Now() + mSim.closeAfterSeconds, close});
    return true;
}

bool FirstNetworkAds::HasInterstitial(std::string_view location) const {
    auto it = mCache.find(location);
    return it != mCache.end() && it->second == CacheState::Cached;
}

}  // namespace fd::ads
