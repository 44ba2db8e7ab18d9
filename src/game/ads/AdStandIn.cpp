// The card follows the simulator's list of ads on screen rather than the ad calls, so every way an ad
// ends (its time, the person's close, its stand-in destroyed) takes the card down with it.
#include "game/ads/AdStandIn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdsSystem.h"
#include "packages/ads/BannerView.h"

namespace fd {

// Mirrors the ad simulator's state onto a card and a banner strip each frame. LateUpdate takes the
// last full-screen ad in the simulator's list, fills the card's texts from it and records its
// close number, which Close later hands back to the simulator. The banner strip is worked out
// separately, so both can be up together.
void AdStandIn::Describe(TypeInfo<AdStandIn>& t) {
    FD_FIELD(t, Card);
    FD_FIELD(t, CardTitle);
    FD_FIELD(t, CardText);
    FD_FIELD(t, CloseButton);
    FD_FIELD(t, Banner);
    FD_FIELD(t, closeAfter);
    FD_OP(t, Close);
}

namespace {

// Setting only on a difference keeps the per-frame calls from repeating SetActive; an unset
// reference is skipped.
void Show(const Ref<SceneObject>& object, bool on) {
    if (object && object->ActiveSelf() != on) object->SetActive(on);
}

void Say(const Ref<TextLabel>& label, const std::string& text) {
    if (label && label->text != text) label->SetText(text);
}

}  // namespace

void AdStandIn::LateUpdate() {
    AdsSystem* ads = GetWorld().GetSystem<AdsSystem>();
    const ads::ScreenAd* top = nullptr;
    if (ads && !ads->Simulator().OnScreen().empty()) top = &ads->Simulator().OnScreen().back();
    mShowing = top != nullptr;
    mShownClose = top ? top->closeSeq : 0;
    Show(Card, top != nullptr);
    if (top) {
        const double now = ads->Simulator().Now();
        // Rounding up shows 5 with 4.2 seconds left and reaches 0 only at the end; the clamp keeps
        // a passed end from counting below 0.
        const int left = static_cast<int>(std::ceil(std::max(0.0, top->endsAt - now)));
        switch (top->kind) {
            case ads::ScreenAdKind::Interstitial:
                Say(CardTitle, "Advertisement (stand-in)");
                Say(CardText, "Closes by itself in " + std::to_string(left) + " s");
                // This also hides a button left on by an earlier video until closeAfter has
                // passed.
                Show(CloseButton, now - top->shownAt >= closeAfter);
                break;
            case ads::ScreenAdKind::Video:
                Say(CardTitle, "Video ad (stand-in)");
                Say(CardText, "Ends in " + std::to_string(left) + " s");
                Show(CloseButton, true);
                break;
            case ads::ScreenAdKind::RewardedVideo:
                Say(CardTitle, "Rewarded video (stand-in)");
                Say(CardText, "Reward in " + std::to_string(left) + " s. Closing now gives no reward");
                Show(CloseButton, true);
                break;
        }
    }
    const ads::BannerView* banner = nullptr;
    if (ads)
        for (const auto& view : ads->Mobile().Banners())
            if (view && view->IsOnScreen()) {
                banner = view.get();
                break;
            }
    if (Banner) {
        Show(Ref<SceneObject>(Banner->Object()), banner != nullptr);
        if (banner) {
            const float y = banner->Position() == ads::AdPosition::Top ? 1.0f : 0.0f;
            // The offset is half the strip's height inwards: for a height of 100, -50 at the top
            // and 50 at the bottom, which with a centred pivot sets it flush with the edge. Both
            // values are rewritten only when the side changes.
            if (Banner->anchor.y != y) {
                Banner->anchor.y = y;
                Banner->offset.y = y > 0.5f ? -Banner->size.y / 2.0f : Banner->size.y / 2.0f;
            }
        }
    }
}

// Does nothing while no card is up. The card itself stays until a LateUpdate finds the simulator's
// list without the ad.
void AdStandIn::Close() {
    AdsSystem* ads = GetWorld().GetSystem<AdsSystem>();
    if (!ads || !mShowing) return;
    ads->Simulator().CloseOnScreen(mShownClose);
}

}  // namespace fd
