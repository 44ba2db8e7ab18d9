// A panel that opens and closes with a short tween rather than a cut: drawn growing and fading in
// each time it is shown, shrinking and fading out after it is hidden.
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// On a panel's object. Each time it is shown (the component enabled and the object active) it is
/// drawn from `fromScale` of its size and transparent to its whole size and opaque over `duration`
/// real seconds (a paused game's panels tween too); hidden by its own active flag while its parent
/// shows, it is drawn for as long again the other way, taking no presses. Drawing only: the panel's
/// flags, its buttons and what a press hits change at once, as without the tween.
class PanelTween : public Component {
public:
    FD_COMPONENT(PanelTween)
    static void Describe(TypeInfo<PanelTween>& t) {
        FD_FIELD(t, duration);
        FD_FIELD(t, fromScale);
    }

    float duration = 0.18f;  ///< s [Limit: >= 0; 0 cuts]
    float fromScale = 0.86f;  ///< [Limit: 0..1]

    void OnEnable() override;
    void OnDisable() override;

    /// How far open the panel is drawn at real time `now` (World's unscaled time): 0 (not drawn) to
    /// 1 (settled), eased. Shown, it rises from 0; hidden, it falls from where it was.
    float Openness(double now) const;
    /// Whether a hidden panel is still being drawn closing at `now`.
    bool Closing(double now) const { return !mShown && Openness(now) > 0.0f; }

private:
    bool mShown = false;
    double mChangedAt = -1e9;  // when it was last shown or hidden
    float mFromOpenness = 0.0f;  // how open it was drawn then
};

}  // namespace fd
