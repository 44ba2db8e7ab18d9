// A banner view's load and visibility. "shown" is traced whenever the view comes on screen, by a load or a
// show, so traces tell what the player could see.
#include "packages/ads/BannerView.h"

#include "packages/ads/AdSimulator.h"

namespace fd::ads {

BannerView::BannerView(AdSimulator& simulator, std::string adUnitId, AdSize size, AdPosition position)
    : mSim(simulator), mAdUnitId(std::move(adUnitId)), mSize(size), mPosition(position) {}

// Pending answers are keyed by what they belong to: taps by the view, loads by its load state, so a new
// load replaces a pending one without dropping a tap.
BannerView::~BannerView() {
    mSim.Cancel(this);
    mSim.Cancel(&mLoaded);
}

void BannerView::Trace(const char* op, const std::string& error) {
    mSim.Trace(AdSource::MobileBanner, op, mAdUnitId, error);
}

void BannerView::Load(const AdRequest&) {
    Trace("load");
    mSim.Cancel(&mLoaded);
    mSim.ScheduleLoad(
        AdSource::MobileBanner, &mLoaded,
        [this] {
            bool wasOnScreen = IsOnScreen();
            mLoaded = true;
            Trace("loaded");
            if (!wasOnScreen && IsOnScreen()) Trace("shown");
        },
        [this](const std::string& error) { Trace("failed", error); });
}

void BannerView::Hide() {
    Trace("hide");
    mHidden = true;
}

void BannerView::Show() {
    Trace("show");
    bool wasOnScreen = IsOnScreen();
    mHidden = false;
    if (!wasOnScreen && IsOnScreen()) Trace("shown");
}

void BannerView::SubscribeAdOpening(AdEventHandler<BannerView> handler) {
    mOpeningHandlers.push_back(std::move(handler));
}

void BannerView::Open() {
    Trace("open");
    // Handlers may subscribe more; those wait for the next opening.
    std::vector<AdEventHandler<BannerView>> handlers = mOpeningHandlers;
    for (const auto& handler : handlers) handler(*this, AdEventArgs{});
}

}  // namespace fd::ads
