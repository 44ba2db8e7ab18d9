// A particle effect as state: which effect, playing or not, and since when. The frame's draw list
// carries the playing ones (FrameView::particles) and the client draws them as billboards.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/media/StateAnimator.h"

namespace fd {

/// What a particle system looks like. A `Marker` is a step's marker: its sparkles, and over it a
/// beacon, a floating arrow with the distance, an arrow at the screen's edge while it is out of view
/// and a pin on the maps (FrameView::markers). `Sparkle` is the sparkles alone (a spot beside a
/// marker); `Spray` a fountain of water drops; `Confetti` a shower of paper bits.
enum class ParticleEffect : std::uint8_t { Marker, Sparkle, Spray, Confetti };
FD_ENUM_NAMES(ParticleEffect, {ParticleEffect::Marker, "Marker"}, {ParticleEffect::Sparkle, "Sparkle"},
              {ParticleEffect::Spray, "Spray"}, {ParticleEffect::Confetti, "Confetti"})

class ParticleSystem : public Component {
public:
    FD_COMPONENT(ParticleSystem)
    static void Describe(TypeInfo<ParticleSystem>& t) {
        FD_FIELD(t, playOnAwake);
        FD_FIELD(t, effect);
        FD_FIELD(t, playWhile);
    }

    void Play();
    void Stop() { mPlaying = false; }
    bool IsPlaying() const { return mPlaying; }
    /// Playing, on an active object, and (with `playWhile`) while that animator runs: what is drawn.
    bool Showing() const;
    /// Game seconds since the effect last started (Play, or its object switched on while playing).
    double Age() const;
    void Awake() override;
    void OnEnable() override;

    bool playOnAwake = true;
    ParticleEffect effect = ParticleEffect::Marker;
    /// When set, the effect shows only while this animator is enabled on an active object (a
    /// sprinkler sprays while its spraying animation runs).
    Ref<StateAnimator> playWhile;

private:
    bool mPlaying = false;
    double mStartedAt = 0.0;
};

}  // namespace fd
