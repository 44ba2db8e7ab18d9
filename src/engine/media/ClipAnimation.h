// Clip-based animation: play, cross-fade, per-clip speed and layer. Each layer plays one clip at a
// time; a clip on a higher layer shows over the layers below it. A Model on the same object shows the
// clips of the same names from its file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/media/AnimationBlend.h"

namespace fd {

class ClipAnimation : public Component {
public:
    FD_COMPONENT(ClipAnimation)
    /// A layer kept to part of the body: layer `layer` moves only the joint `joint` and those below
    /// it (an upper body that carries or eats over the legs' walk).
    struct LayerMask {
        static const char* TypeName() { return "ClipAnimation.LayerMask"; }
        static void Describe(TypeInfo<LayerMask>& t) {
            FD_FIELD(t, layer);
            FD_FIELD(t, joint);
        }
        int layer = 1;
        std::string joint;
    };
    static void Describe(TypeInfo<ClipAnimation>& t) {
        FD_FIELD(t, clips);
        FD_FIELD(t, clip);
        FD_FIELD(t, playAutomatically);
        FD_FIELD_QUIET(t, masks);
    }

    struct ClipState {
        float speed = 1.0f;
        int layer = 0;
        float time = 0.0f;
        /// How much the clip shows on its layer, 0..1: 1 at once for Play, rising over the fade for
        /// CrossFade while the clip it replaces falls.
        float weight = 0.0f;
    };

    /// Plays `name` at once, stopping the other clips of its layer; false when the clip is not one of
    /// `clips`. Traced as "anim" (obj, play).
    bool Play(const std::string& name);
    /// Fades to `name` over `fadeSeconds` on its layer (at once for 0): its weight rises to 1 while
    /// the layer's other clips fall to 0 and stop. Traced as "anim" (obj, play, fade).
    bool CrossFade(const std::string& name, float fadeSeconds = 0.3f);
    void Stop();
    /// True while `name` is the clip its layer plays (or fades to).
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

    /// Every clip with weight, by layer (lowest first), with its layer's mask.
    void Blend(std::vector<AnimationBlend>& out) const;
    /// Changes whenever what Blend gives changes (time moved, a weight, a play); a model resamples
    /// only then.
    std::uint64_t Revision() const { return mRevision; }

    void Awake() override;
    void Update() override;

    std::vector<AnimationClip> clips;
    AnimationClip clip;
    bool playAutomatically = true;
    std::vector<LayerMask> masks;

private:
    bool Has(const std::string& name) const;
    void StartClip(const std::string& name);
    const std::string& MaskOf(int layer) const;
    std::map<std::string, ClipState> mStates;
    std::map<int, std::string> mLayers;  // the clip playing on each layer that plays one
    std::map<int, float> mFade;          // each layer's fade length, seconds
    std::string mPlaying;
    std::uint64_t mRevision = 0;
};

}  // namespace fd
