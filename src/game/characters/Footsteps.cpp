// A stride counted on the ground rather than on a clock, so a slow walk steps slowly and a run
// quickly, and standing still or being carried in a car is silent.
#include "game/characters/Footsteps.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace fd {

void Footsteps::Start() {
    mLast = GetTransform().Position();
}

void Footsteps::Update() {
    const glm::vec3 now = GetTransform().Position();
    const glm::vec3 moved = now - mLast;
    mLast = now;
    const float across = glm::length(glm::vec2(moved.x, moved.z));
    const CharacterMover* mover = GetComponent<CharacterMover>();
    if (!mover || !mover->IsGrounded() || across > cLongestStep) return;
    mTravel += across;
    const float stride = strideLength > 0.0f ? strideLength : 0.8f;
    if (mTravel < stride) return;
    mTravel = std::min(mTravel - stride, stride);  // the rest counts toward the next stride
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) return;
    AudioClip clip = step;
    if (const auto hit = LineCast(GetWorld(), now + glm::vec3(0.0f, 0.5f, 0.0f), now - glm::vec3(0.0f, 0.5f, 0.0f));
        hit && hit->collider)
        if (const auto* surface = hit->collider->Object().GetComponent<FootstepSurface>(); surface && surface->step)
            clip = surface->step;
    if (clip) source->PlayOneShot(clip, volume);
}

}  // namespace fd
