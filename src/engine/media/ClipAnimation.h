// Clip-based animation as state: play, cross-fade, per-clip speed and layer. Each layer plays one clip
// at a time; a clip on a higher layer shows over the layers below it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

class ClipAnimation : public Component {
public:
    FD_COMPONENT(ClipAnimation)
    static void Describe(TypeInfo<ClipAnimation>& t) {
        FD_FIELD(t, clips);
        FD_FIELD(t, clip);
        FD_FIELD(t, playAutomatically);
    }

    struct ClipState {
        float speed = 1.0f;
        int layer = 0;
        float time = 0.0f;
        float weight = 0.0f;
    };

    /// Plays `name` at once, stopping the other clip of its layer; false when the clip is not one of
    /// `clips`. Traced as "anim" (obj, play).
    bool Play(const std::string& name);
    /// Fades to `name` over `fadeSeconds` on its layer. Traced as "anim" (obj, play, fade).
    bool CrossFade(const std::string& name, float fadeSeconds = 0.3f);
    void Stop() {
        mLayers.clear();
        mPlaying.clear();
    }
    /// True while `name` plays on any layer.
    bool IsPlaying(const std::string& name) const;
    bool IsPlaying() const { return !mLayers.empty(); }
    /// The clip started last ("" after Stop).
    const std::string& Playing() const { return mPlaying; }
    /// The clip playing on `layer`, or "".
    const std::string& PlayingOn(int layer) const;
    /// The clip that shows: the one on the highest layer playing anything, or "".
    const std::string& Showing() const;
    /// Per-clip speed; unknown clip names are ignored.
    void SetSpeed(const std::string& name, float speed);
    /// Moves a clip to `layer`. A clip that is playing moves with it and replaces what that layer
    /// played; its old layer is left empty. Unknown clip names are ignored.
    void SetLayer(const std::string& name, int layer);
    const ClipState* State(const std::string& name) const;

    void Awake() override;
    void Update() override;

    std::vector<AnimationClip> clips;
    AnimationClip clip;
    bool playAutomatically = true;

private:
    bool Has(const std::string& name) const;
    void StartClip(const std::string& name);
    std::map<std::string, ClipState> mStates;
    std::map<int, std::string> mLayers;  // the clip playing on each layer that plays one
    std::string mPlaying;
};

}  // namespace fd
