// The tween runs on real time, so a panel opened over a paused game (time scale 0) still opens.
#include "engine/ui/PanelTween.h"

#include <algorithm>

#include "engine/core/World.h"

namespace fd {

void PanelTween::OnEnable() {
    const double now = GetWorld().GetTime().unscaledTime;
    mFromOpenness = Openness(now);
    mShown = true;
    mChangedAt = now;
}

void PanelTween::OnDisable() {
    const double now = GetWorld().GetTime().unscaledTime;
    mFromOpenness = Openness(now);
    mShown = false;
    mChangedAt = now;
}

float PanelTween::Openness(double now) const {
    const float target = mShown ? 1.0f : 0.0f;
    if (duration <= 0.0f) return target;
    const float s = std::clamp(static_cast<float>((now - mChangedAt) / duration), 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - s) * (1.0f - s);
    return mFromOpenness + (target - mFromOpenness) * eased;
}

}  // namespace fd
