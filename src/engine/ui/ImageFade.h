// A picture that fades rather than cuts: each time it is shown, its alpha eases from one value to
// another over a set time.
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// Beside an ImageWidget. Each time its object is shown (the component enabled and active), the
/// image's alpha starts at `from` and eases to `to` over `duration` seconds of game time (fast at
/// first, slow at the end), then stays at `to`; so a full-screen black shown at a cut and hidden a
/// second later darkens the cut and lets the picture come back, with no frame of plain black when
/// `from` < 1. Holds while the time scale is 0. Only the alpha is written; the colour stays.
class ImageFade : public Component {
public:
    FD_COMPONENT(ImageFade)
    static void Describe(TypeInfo<ImageFade>& t) {
        FD_FIELD(t, from);
        FD_FIELD(t, to);
        FD_FIELD(t, duration);
    }

    float from = 0.8f;      ///< alpha when shown, 0..1
    float to = 0.0f;        ///< alpha after `duration`, 0..1
    float duration = 1.0f;  ///< s. [Limit: >= 0; 0 shows `to` at once]

    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    float mElapsed = 0.0f;
};

}  // namespace fd
