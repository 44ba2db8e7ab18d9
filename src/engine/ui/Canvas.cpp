// A canvas's fade counts real time, as a screen shown over a paused game still fades in.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"

namespace fd {

void Canvas::OnEnable() {
    mShownAt = GetWorld().GetTime().unscaledTime;
}

float Canvas::FadeAlpha(double now) const {
    if (fadeIn <= 0.0f) return 1.0f;
    const float s = std::clamp(static_cast<float>((now - mShownAt) / fadeIn), 0.0f, 1.0f);
    return s * (2.0f - s);
}

}  // namespace fd
