// A banner view of the mobile-ads package: loaded from an ad unit, shown or hidden by the game, opened by
// the user's tap.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "packages/ads/AdEventArgs.h"
#include "packages/ads/AdRequest.h"

namespace fd::ads {

class AdSimulator;

enum class AdSize { SmartBanner, MediumRectangle };
enum class AdPosition { Top, BottomLeft };

/// Made by MobileAds::CreateBannerView, which keeps every view it made alive (a view stays on screen until
/// the package goes, whether or not the game still holds it). A view is on screen when it has loaded and
/// is not hidden; a view hidden before its load completes stays hidden. Traced as "mobile-banner".
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    ~BannerView();

    /// Requests an ad for the view; answered by the mobile-banner fill at an Advance. A load made while
    /// another is pending replaces it. A failed load is not retried.
    void Load(const AdRequest& request);
    void Hide();
    void Show();
    /// Adds a handler of the ad-opening event (the user tapped the banner). Handlers run inside
    /// AdSimulator::Advance, in the order they were added; one may add handlers (they run from the next
    /// event) or make new views.
    void SubscribeAdOpening(AdEventHandler<BannerView> handler);

    bool IsLoaded() const { return mLoaded; }
    bool IsHidden() const { return mHidden; }
    bool IsOnScreen() const { return mLoaded && !mHidden; }
    const std::string& AdUnitId() const { return mAdUnitId; }
    AdSize Size() const { return mSize; }
    AdPosition Position() const { return mPosition; }

private:
    friend class MobileAds;
    friend class AdSimulator;

    BannerView(AdSimulator& simulator, std::string adUnitId, AdSize size, AdPosition position);
    void Trace(const char* op, const std::string& error = {});
    void Open();

    AdSimulator& mSim;
    std::string mAdUnitId;
    AdSize mSize;
    AdPosition mPosition;
    bool mLoaded = false;
    bool mHidden = false;
    std::vector<AdEventHandler<BannerView>> mOpeningHandlers;
};

}  // namespace fd::ads
