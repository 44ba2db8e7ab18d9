// The second interstitial network's interstitial for one placement: registered with a scene object,
// reporting its life through callbacks the game sets.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace fd::ads {

class AdSimulator;

/// Life of one ad object: Create, Register, Load -> didLoad (or didFailToLoad), Show -> willLogImpression
/// -> didClose after closeAfterSeconds, Dispose. Each callback runs inside AdSimulator::Advance, never
/// inside a call of the game, and may dispose this object, drop the last reference to it or create the
/// next one. Nothing runs after Dispose. Traced as "net2", detail the placement id.
class SecondNetworkInterstitial : public std::enable_shared_from_this<SecondNetworkInterstitial> {
public:
    static constexpr const char* cNotRegisteredError = "interstitial is not registered with a scene object";

    /// A new interstitial for `placementId`, not registered and not loaded (traced "create").
    static std::shared_ptr<SecondNetworkInterstitial> Create(AdSimulator& simulator, std::string placementId);
    SecondNetworkInterstitial(const SecondNetworkInterstitial&) = delete;
    SecondNetworkInterstitial& operator=(const SecondNetworkInterstitial&) = delete;
    ~SecondNetworkInterstitial();

    std::function<void()> didLoad;
    std::function<void(const std::string& error)> didFailToLoad;
    std::function<void()> willLogImpression;  ///< the ad went up on screen
    std::function<void()> didClick;           ///< the user clicked the shown ad (AdSimulator::ClickAd)
    std::function<void()> didClose;           ///< the user closed the shown ad
    /// The ad's screen went away without a close (AdSimulator::LeaveAd).
    std::function<void()> activityDestroyed;

    /// Ties the ad to the scene object whose path is `owner`; a load before this fails with
    /// cNotRegisteredError.
    void Register(const std::string& owner);
    /// Requests an ad, answered by the net2 fill at an Advance. A load made while another is pending
    /// replaces it. Ignored after Dispose.
    void Load();
    /// Shows the loaded ad and returns true (willLogImpression at the next Advance, didClose
    /// closeAfterSeconds after the show). Without a loaded ad nothing is shown and the result is false.
    bool Show();
    /// Releases the ad: pending answers are dropped, no callback runs any more, later calls are ignored.
    void Dispose();

    bool IsLoaded() const { return mLoaded; }
    bool IsShowing() const { return mShowing; }
    bool IsDisposed() const { return mDisposed; }
    const std::string& PlacementId() const { return mPlacementId; }
    const std::string& Owner() const { return mOwner; }

private:
    friend class AdSimulator;

    SecondNetworkInterstitial(AdSimulator& simulator, std::string placementId);
    void Trace(const char* op, const std::string& error = {});
    /// Runs one callback with this object kept alive for the call.
    void Run(const std::function<void()>& callback);
    void Click();
    void Leave();

    AdSimulator& mSim;
    std::string mPlacementId;
    std::string mOwner;
    bool mLoaded = false;
    bool mShowing = false;
    bool mDisposed = false;
};

}  // namespace fd::ads
