// Eating borrows the jump clip of the player's animation and plays it on the layer above the walk.
#include "game/tasks/PlayerController.h"

#include "engine/core/World.h"
#include "engine/media/ClipAnimation.h"
#include "game/characters/PlayerAnimationC.h"
#include "game/level/GameManager.h"
#include "game/tasks/TaskSupport.h"

namespace fd {

// Polls the button each frame and runs the eating sequence in the frame the press is reported, so
// holding the button down starts nothing more.
void PlayerController::Update() {
    if (GetWorld().GetInput().GetButtonDown(InputButton::Eating)) Eating();
}

void PlayerController::Eating() {
    GameManager& gm = RequireOn<GameManager>(GameManage);
    gm.HideGameGUI();
    PlayerAnimationC& animation = Require<PlayerAnimationC>();
    // Only the error text below uses this; it makes the same choice as the lookup of `clips`, so
    // the path named is that of the object searched.
    SceneObject& model = animation.mainModel ? *animation.mainModel : Object();
    ClipAnimation& clips =
        animation.mainModel ? RequireOn<ClipAnimation>(animation.mainModel) : Require<ClipAnimation>();
    const std::string& clip = animation.jump.name;
    if (!clips.Play(clip))
        throw MissingReference(model.Path() + " has no clip '" + clip + "' (" +
                               animation.FieldLabel(animation.jump) + ")");
    clips.SetLayer(clip, 1);
    gm.Schedule("ShowGameGUI", 3.0f);
}

}  // namespace fd
