// Particle systems keep when they started so a one-off effect (confetti) runs from its beginning.
#include "engine/media/ParticleSystem.h"

#include "engine/core/World.h"

namespace fd {

void ParticleSystem::Play() {
    if (!mPlaying) mStartedAt = GetWorld().GetTime().time;
    mPlaying = true;
}

bool ParticleSystem::Showing() const {
    if (!mPlaying || !IsActiveAndEnabled()) return false;
    return !playWhile || playWhile->IsActiveAndEnabled();
}

double ParticleSystem::Age() const {
    return GetWorld().GetTime().time - mStartedAt;
}

void ParticleSystem::Awake() {
    mPlaying = playOnAwake;
    mStartedAt = GetWorld().GetTime().time;
}

void ParticleSystem::OnEnable() {
    // An effect on an object switched on starts afresh, as a marker lit by the step before does.
    mStartedAt = GetWorld().GetTime().time;
}

}  // namespace fd
