// The dialogue checkpoint's entry and line stepping.
#include "game/tasks/PickCheckPoint.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/driving/TriggerScript.h"
#include "game/level/GameManager.h"
#include "game/tasks/TaskSupport.h"

namespace fd {

void PickCheckPoint::Describe(TypeInfo<PickCheckPoint>& t) {
    FD_FIELD(t, GameManage);
    FD_FIELD(t, dialogue);
    FD_FIELD(t, successobj);
    FD_FIELD(t, NectCheckPoint);
    FD_FIELD(t, CheckTrigg);
    FD_FIELD(t, DialoguePanel);
    FD_FIELD(t, DialogueText);
    FD_FIELD(t, i);
    FD_FIELD(t, AnimationPlay);
    FD_FIELD(t, positionset);
    FD_OP(t, NextDialogue);
}

void PickCheckPoint::OnTriggerEnter(Collider& other) {
    SceneObject& entering = other.Object();
    if (!entering.CompareTag("Player")) return;
    GameManager& gm = RequireOn<GameManager>(GameManage);
    // Registered before the panel opens, so a press on its button can already reach this
    // checkpoint.
    gm.TriggerParticle = &Object();
    // The particle system is required here. Without one the entry stops before the joystick is
    // hidden, so the player keeps control.
    Require<ParticleSystem>().Stop();
    gm.Joystick->SetActive(false);
    DialoguePanel->Object().SetActive(true);
    DialogueText->SetText(ElementOf(*this, dialogue, i).DialogueStatment);
    // The rotation comes from the checkpoint's own transform; positionset is only a switch.
    if (positionset) entering.GetTransform().SetRotation(GetTransform().Rotation());
    if (AnimationPlay) ComponentOf<StateAnimator>(entering, "the entering player").Play(AnimationPlay.name);
}

void PickCheckPoint::NextDialogue() {
    // Held below the int limit: `i` comes from the scene and is never reset.
    if (i < std::numeric_limits<int>::max()) ++i;
    // The sign test keeps a negative index from becoming a huge one in the cast. With three lines,
    // presses move `i` from 0 to 1 and 2, each showing its text; the next gives 3 and ends the
    // dialogue.
    if (i >= 0 && static_cast<size_t>(i) < dialogue.size()) {
        DialogueText->SetText(dialogue[static_cast<size_t>(i)].DialogueStatment);
        return;
    }
    DialoguePanel->Object().SetActive(false);
    GameManager& gm = RequireOn<GameManager>(GameManage);
    gm.Joystick->SetActive(true);
    // The success sequence is called directly, not scheduled on this object, so the removal below
    // cannot cancel the call.
    if (!NectCheckPoint)
        RequireOn<TriggerScript>(GameManage).StayinParking();
    else
        NectCheckPoint->SetActive(true);
    GetWorld().Destroy(Object());
}

}  // namespace fd
