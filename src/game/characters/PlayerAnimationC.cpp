// Animation choice for the player character.
#include "game/characters/PlayerAnimationC.h"

#include "engine/core/World.h"
#include "engine/media/ClipAnimation.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/CharacterMover.h"
#include "game/characters/PlayerInputControllerC.h"

namespace fd {

namespace {
StateAnimator& AnimatorOf(const Ref<SceneObject>& model) {
    auto* animator = model->GetComponent<StateAnimator>();
    if (!animator) throw MissingReference("PlayerAnimationC.mainModel has no StateAnimator");
    return *animator;
}
ClipAnimation& ClipsOf(const Ref<SceneObject>& model) {
    auto* clips = model->GetComponent<ClipAnimation>();
    if (!clips) throw MissingReference("PlayerAnimationC.mainModel has no ClipAnimation");
    return *clips;
}
}  // namespace

void PlayerAnimationC::Start() {
    player.SetLabel("PlayerAnimationC.player");
    if (!player) player = &Object();
    if (!mainModel) mainModel = &Object();
    AnimationSpeedSet();
}

void PlayerAnimationC::AnimationSpeedSet() {
    if (b_Animator)
        AnimatorOf(mainModel).SetSpeed(runMaxAnimationSpeed);
    else
        ClipsOf(mainModel).SetSpeed(run.name, runMaxAnimationSpeed);
}

void PlayerAnimationC::AnimPlay() {
    DebugLog("kjas");
    ClipsOf(mainModel).Play(die.name);
}

void PlayerAnimationC::Update() {
    if (GetWorld().GetTime().timeScale == 0.0f) return;
    // The airborne look first; on the ground the choice below replaces it within the same frame.
    if (b_Animator)
        AnimatorOf(mainModel).SetBool("walk", false);
    else
        ClipsOf(mainModel).CrossFade(run.name);
    mMoveVertical = GetWorld().GetInput().GetAxis("Vertical");

    auto* mover = player->GetComponent<CharacterMover>();
    if (!mover) throw MissingReference("PlayerAnimationC.player has no CharacterMover");
    if (!Has(mover->Flags(), CollisionFlags::Below)) return;

    const float v = mMoveVertical;
    const bool forwardWalk = v > cWalkThreshold && v < cRunThreshold;
    if (b_Animator) {
        // Sprinting and walking backwards look the same as walking here.
        if (forwardWalk || v > cRunThreshold || v < -cWalkThreshold)
            AnimatorOf(mainModel).SetBool("walk", true);
        else
            AnimatorOf(mainModel).SetBool("idle", true);
        return;
    }
    const AnimationClip* target = &idle;
    if (forwardWalk) {
        target = &walk;
    } else if (v > cRunThreshold) {
        auto* sprintState = GetComponent<PlayerInputControllerC>();
        if (!sprintState)
            throw MissingReference("PlayerAnimationC needs a PlayerInputControllerC on its own object");
        target = sprintState->sprint ? &run : &walk;
    }
    ClipsOf(mainModel).CrossFade(target->name);
}

}  // namespace fd
