// Fixed-offset follow camera.
#include "game/characters/CameraController.h"

namespace fd {

// Awake measures camera minus player once; LateUpdate adds it to the player's current position and
// leaves rotation alone.
void CameraController::Awake() {
    mOffset = GetTransform().Position() - player->GetTransform().Position();
}

void CameraController::LateUpdate() {
    GetTransform().SetPosition(player->GetTransform().Position() + mOffset);
}

}  // namespace fd
