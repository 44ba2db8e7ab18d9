// Canvases group widgets; a disabled canvas is not drawn and its buttons are not pressed by the client.
// A screen's canvas may fade in each time it shows.
#pragma once

#include "engine/core/Component.h"

namespace fd {

class Canvas : public Component {
public:
    FD_COMPONENT(Canvas)
    static void Describe(TypeInfo<Canvas>& t) {
        FD_FIELD(t, sortOrder);
        FD_FIELD(t, fadeIn);
    }
    int sortOrder = 0;
    /// Real seconds a root canvas takes to fade in each time it shows (a screen after its scene
    /// loads); 0 shows it at once. Drawing only. [Limit: >= 0]
    float fadeIn = 0.0f;

    void OnEnable() override;
    /// Its alpha at real time `now` (World's unscaled time), 0..1.
    float FadeAlpha(double now) const;

private:
    double mShownAt = -1e9;
};

}  // namespace fd
