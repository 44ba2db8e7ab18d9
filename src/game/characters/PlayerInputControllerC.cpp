// Sprint switching for the player character.
#include "game/characters/PlayerInputControllerC.h"

#include "engine/core/World.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/CharacterMover.h"
#include "game/characters/PlayerMove.h"

namespace fd {

void PlayerInputControllerC::Awake() {
    mController = GetComponent<CharacterMover>();
}

// Writes the walking values once; until the next sprint this class leaves both speeds alone, so
// values set elsewhere then last.
void PlayerInputControllerC::EndSprint() {
    sprint = false;
    Require<PlayerMove>().speed = walkSpeed;
    Require<StateAnimator>().SetSpeed(1.0f);
}

void PlayerInputControllerC::Update() {
    Input& input = GetWorld().GetInput();
    if (sprint && input.GetButtonUp(InputButton::Sprint)) EndSprint();
    // Tests sprint again because the line above may just have cleared it. The end threshold lies
    // far below the start one: at 0.5 a running sprint goes on, but a new one cannot begin.
    if (sprint && (input.GetAxis(InputAxis::Vertical) < cSprintEndAxis ||
                   input.GetButtonDown(InputButton::Fire1) || input.GetKeyUp(Key::LeftShift)))
        EndSprint();
    mMoveVertical = input.GetAxis(InputAxis::Vertical);
    if (sprint) {
        // Every frame, so a speed written by anyone else lasts one frame only.
        Require<PlayerMove>().speed = sprintSpeed;
        Require<StateAnimator>().SetSpeed(cSprintAnimatorSpeed);
    } else if (input.GetButtonDown(InputButton::Sprint) && mMoveVertical > cSprintStartAxis &&
               Has(mController->Flags(), CollisionFlags::Below)) {
        // Only the flag changes now; if an end condition holds next frame, sprintSpeed is never
        // applied.
        sprint = true;
    }
}

}  // namespace fd
