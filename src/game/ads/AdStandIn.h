// What the ad stand-ins look like on screen: a full-screen card while an interstitial or video is up,
// with its countdown and a close button, and a strip where a banner shows, each marked as a stand-in.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace fd {

class TextLabel;
class RectLayout;

/// On the ad manager's object, so it lives through every scene as the ads do. Each frame, after the
/// frame's ad answers: `Card` is on while a full-screen ad is on screen (the newest one), `CardTitle`
/// says what it is and `CardText` counts down to its end; `CloseButton` shows `closeAfter` seconds into
/// an interstitial and at once on a video (closing a rewarded video before its end skips it: no
/// reward). `Banner` is on while a banner is on screen, at the top or the bottom as the banner asks.
/// Without an ad system everything is off.
class AdStandIn : public Component {
public:
    FD_COMPONENT(AdStandIn)
    static void Describe(TypeInfo<AdStandIn>& t);

    Ref<SceneObject> Card;
    Ref<TextLabel> CardTitle;
    Ref<TextLabel> CardText;
    Ref<SceneObject> CloseButton;
    Ref<RectLayout> Banner;
    float closeAfter = 1.0f;  ///< seconds into an interstitial before it can be closed

    void LateUpdate() override;
    /// The card's close button: the ad on top ends at the next frame.
    void Close();

private:
    std::uint64_t mShownClose = 0;  // the close of the ad the card shows; 0: none
    bool mShowing = false;
};

}  // namespace fd
