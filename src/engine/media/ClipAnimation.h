// Clip-based animation as state: play, cross-fade, per-clip speed and layer.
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

    /// Plays `name` at once; false when the clip is not one of `clips`. Traced as "anim" (obj, play).
    bool Play(const std::string& name);
    /// Fades to `name` over `fadeSeconds`. Traced as "anim" (obj, play, fade).
    bool CrossFade(const std::string& name, float fadeSeconds = 0.3f);
    void Stop() { mPlaying.clear(); }
    bool IsPlaying(const std::string& name) const { return mPlaying == name; }
    bool IsPlaying() const { return !mPlaying.empty(); }
    const std::string& Playing() const { return mPlaying; }
    /// Per-clip speed and layer; unknown clip names are ignored.
    void SetSpeed(const std::string& name, float speed);
    void SetLayer(const std::string& name, int layer);
    const ClipState* State(const std::string& name) const;

    void Awake() override;
    void Update() override;

    std::vector<AnimationClip> clips;
    AnimationClip clip;
    bool playAutomatically = true;

private:
    bool Has(const std::string& name) const;
    std::map<std::string, ClipState> mStates;
    std::string mPlaying;
};

}  // namespace fd
