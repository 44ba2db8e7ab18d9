// Keyboard walker.
#include "game/characters/MoveCharacter.h"

#include "engine/core/World.h"
#include "engine/media/StateAnimator.h"

namespace fd {

// Turns held keys into steps along the object's own axes and keeps the "run" flag of the animator
// in line with them.
void MoveCharacter::Update() {
    Input& input = GetWorld().GetInput();
    const float step = static_cast<float>(movementspeed) * GetWorld().GetTime().deltaTime;
    const struct {
        Key key;
        glm::vec3 axis;
    } moves[] = {{Key::W, {0, 0, 1}}, {Key::S, {0, 0, -1}}, {Key::D, {1, 0, 0}}, {Key::A, {-1, 0, 0}}};
    for (const auto& m : moves) {
        if (!input.GetKey(m.key)) continue;
        // Steps add up: at speed 3 and a 0.02 s frame, W alone moves 0.06 m, W with D about 0.085
        // m.
        GetTransform().Translate(m.axis * step, Space::Self);
        anim->SetBool("run", true);
    }
    // Tested after the loop so that a release wins this frame; a key still held sets "run" again
    // in the next.
    if (input.GetKeyUp(Key::W) || input.GetKeyUp(Key::S) || input.GetKeyUp(Key::A) || input.GetKeyUp(Key::D))
        anim->SetBool("run", false);
}

}  // namespace fd
