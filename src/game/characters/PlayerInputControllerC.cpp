// Sprint switching for the player character.
#include "game/characters/PlayerInputControllerC.h"

#include "engine/core/World.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/CharacterMover.h"
#include "game/characters/PlayerMove.h"

namespace fd {

namespace {
PlayerMove& MoveOf(const Component& c) {
    auto* move = c.GetComponent<PlayerMove>();
    if (!move) throw MissingReference("PlayerInputControllerC needs a PlayerMove on its own object");
    return *move;
}
StateAnimator& AnimatorOf(const Component& c) {
    auto* animator = c.GetComponent<StateAnimator>();
    if (!animator) throw MissingReference("PlayerInputControllerC needs a StateAnimator on its own object");
    return *animator;
}
}  // namespace

void PlayerInputControllerC::Awake() {
    mController = GetComponent<CharacterMover>();
    mController.SetLabel("PlayerInputControllerC.controller (a CharacterMover on the same object)");
}

void PlayerInputControllerC::EndSprint() {
    sprint = false;
    MoveOf(*this).speed = walkSpeed;
    AnimatorOf(*this).SetSpeed(1.0f);
}

void PlayerInputControllerC::Update() {
    Input& input = GetWorld().GetInput();
    if (sprint && input.GetButtonUp("Sprint")) EndSprint();
    if (sprint && (input.GetAxis("Vertical") < cSprintEndAxis || input.GetButtonDown("Fire1") ||
                   input.GetKeyUp(Key::LeftShift)))
        EndSprint();
    mMoveVertical = input.GetAxis("Vertical");
    if (sprint) {
        // Every frame, so a speed written by anyone else lasts one frame only.
        MoveOf(*this).speed = sprintSpeed;
        AnimatorOf(*this).SetSpeed(cSprintAnimatorSpeed);
    } else if (input.GetButtonDown("Sprint") && mMoveVertical > cSprintStartAxis &&
               Has(mController->Flags(), CollisionFlags::Below)) {
        sprint = true;
    }
}

}  // namespace fd
