// Animation choice for the player character.
#include "game/characters/PlayerAnimationC.h"

#include "engine/core/World.h"
#include "engine/media/ClipAnimation.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/CharacterMover.h"
#include "game/characters/PlayerInputControllerC.h"

namespace fd {

void PlayerAnimationC::Start() {
    if (!player) player = &Object();
    if (!mainModel) mainModel = &Object();
    // Must follow the two fallbacks above, because it looks up the animation component on
    // mainModel.
    AnimationSpeedSet();
}

// Animator mode changes the speed of the whole animator, clip mode that of the run clip alone.
// When mainModel is this same object, PlayerInputControllerC overwrites the animator speed at each
// sprint and sets 1 afterwards, not this value.
void PlayerAnimationC::AnimationSpeedSet() {
    if (b_Animator)
        RequireOn<StateAnimator>(mainModel).SetSpeed(runMaxAnimationSpeed);
    else
        RequireOn<ClipAnimation>(mainModel).SetSpeed(run.name, runMaxAnimationSpeed);
}

void PlayerAnimationC::AnimPlay() {
    DebugLog("kjas");
    RequireOn<ClipAnimation>(mainModel).Play(die.name);
}

void PlayerAnimationC::Update() {
    if (GetWorld().GetTime().timeScale == 0.0f) return;
    // The airborne look first; on the ground the choice below replaces it within the same frame.
    if (b_Animator)
        RequireOn<StateAnimator>(mainModel).SetBool("walk", false);
    else
        RequireOn<ClipAnimation>(mainModel).CrossFade(run.name);
    // Read before the ground check, so MoveVertical() stays current in the air too.
    mMoveVertical = GetWorld().GetInput().GetAxis(InputAxis::Vertical);

    auto* mover = &RequireOn<CharacterMover>(player);
    if (!Has(mover->Flags(), CollisionFlags::Below)) return;

    const float v = mMoveVertical;
    // Both bounds are strict: 0.5 walks and 0.95 takes the branch above cRunThreshold, but exactly
    // 0.9 matches neither and ends up idle.
    const bool forwardWalk = v > cWalkThreshold && v < cRunThreshold;
    if (b_Animator) {
        // Sprinting and walking backwards look the same as walking here.
        if (forwardWalk || v > cRunThreshold || v < -cWalkThreshold)
            RequireOn<StateAnimator>(mainModel).SetBool("walk", true);
        else
            RequireOn<StateAnimator>(mainModel).SetBool("idle", true);
        return;
    }
    const AnimationClip* target = &idle;
    if (forwardWalk) {
        target = &walk;
    } else if (v > cRunThreshold) {
        // Looked up only here, so clip mode needs a PlayerInputControllerC only once the axis
        // passes 0.9.
        auto* sprintState = &Require<PlayerInputControllerC>();
        target = sprintState->sprint ? &run : &walk;
    }
    RequireOn<ClipAnimation>(mainModel).CrossFade(target->name);
}

}  // namespace fd
