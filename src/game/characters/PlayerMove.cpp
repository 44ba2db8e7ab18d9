// Player character locomotion on the character mover.
#include "game/characters/PlayerMove.h"

#include "engine/core/World.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/CharacterMover.h"
#include "game/characters/PlayerInputControllerC.h"

namespace fd {

void PlayerMove::Awake() {
    mController = GetComponent<CharacterMover>();
}

void PlayerMove::Update() {
    World& world = GetWorld();
    Input& input = world.GetInput();
    const float dt = world.GetTime().deltaTime;
    if (mController->IsGrounded()) {
        mMoveDirection =
            glm::vec3(input.GetAxis(InputAxis::Horizontal), 0.0f, input.GetAxis(InputAxis::Vertical));
        mMoveDirection = GetTransform().TransformDirection(mMoveDirection);
        mMoveDirection *= speed;
        if (input.GetButtonDown(InputButton::Jump)) {
            mMoveDirection.y = jumpSpeed;
            RequireOn<StateAnimator>(Require<PlayerInputControllerC>().mainModel).SetBool("jump", true);
        }
    }
    // Also on the ground: the vertical speed restarts at 0 there, so this presses the mover down.
    mMoveDirection.y -= gravity * dt;
    mController->Move(mMoveDirection * dt);
}

}  // namespace fd
