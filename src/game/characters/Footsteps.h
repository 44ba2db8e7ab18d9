// Footsteps under a walking character, a step a stride, sounding of what it walks on.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

/// On what a character walks on (the ground, the road): the step it sounds of. Ground without one
/// sounds of the walker's own `Footsteps.step`.
class FootstepSurface : public Component {
public:
    FD_COMPONENT(FootstepSurface)
    static void Describe(TypeInfo<FootstepSurface>& t) { FD_FIELD(t, step); }

    AudioClip step;
};

/// On a character with a CharacterMover and an AudioSource. Each frame it adds up how far the
/// character went across the ground while the mover stands on it; each `strideLength` metres it plays
/// one step at `volume` on the AudioSource: the FootstepSurface's clip of the collider under the
/// character (a line cast from knee height down to half a metre below the feet), else `step`. A move
/// of more than `cLongestStep` in one frame is a placement, not a walk, and counts for nothing; so
/// does any move in the air. Silent without an AudioSource or a clip.
class Footsteps : public Component {
public:
    FD_COMPONENT(Footsteps)
    static void Describe(TypeInfo<Footsteps>& t) {
        FD_FIELD(t, step);
        FD_FIELD(t, strideLength);
        FD_FIELD(t, volume);
    }

    static constexpr float cLongestStep = 1.5f;  ///< metres in one frame

    AudioClip step;
    float strideLength = 0.8f;  ///< metres between two steps. [Limit: > 0]
    float volume = 0.5f;        ///< 0..1

    void Start() override;
    void Update() override;

private:
    glm::vec3 mLast{0.0f};
    float mTravel = 0.0f;
};

}  // namespace fd
