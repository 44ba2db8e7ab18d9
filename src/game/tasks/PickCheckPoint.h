// A dialogue checkpoint: a marked trigger volume where the player stops and reads a short exchange of
// lines in the level's dialogue panel, stepping through them with the panel's button.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/media/Camera.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/level/DialogueLines.h"

namespace fd {

/// Entry by the player: this checkpoint becomes the controller's `TriggerParticle` (so
/// `GameManager.DialogueCheck` reaches it), its particle marker stops, the joystick hides, the panel
/// opens on line `i`, and the player may be turned to the checkpoint and play `AnimationPlay`.
/// `NextDialogue` moves to the next line; after the last one the panel closes, the joystick returns,
/// `NectCheckPoint` comes on (or, without one, the level-success sequence runs at once) and the
/// checkpoint removes itself. `i` is never reset, so walking out and back in shows the current line.
/// A `dialogue` without line `i` is a level-content fault: logged, and the entry stops there.
class PickCheckPoint : public Component, public DialogueLines {
public:
    FD_COMPONENT(PickCheckPoint)
    static void Describe(TypeInfo<PickCheckPoint>& t);

    /// One line of the dialogue.
    struct DialogueControl {
        static const char* TypeName() { return "PickCheckPoint.DialogueControl"; }
        static void Describe(TypeInfo<DialogueControl>& t) { FD_FIELD(t, DialogueStatment); }
        std::string DialogueStatment;
    };
    /// Scene references kept for the level content; nothing reads them.
    struct SuccessObjects {
        static const char* TypeName() { return "PickCheckPoint.SuccessObjects"; }
        static void Describe(TypeInfo<SuccessObjects>& t) {
            FD_FIELD(t, BeforeRotate);
            FD_FIELD(t, LookAtObject);
            FD_FIELD(t, BoyWakeUP);
        }
        Ref<Camera> BeforeRotate;
        Ref<SceneObject> LookAtObject;
        Ref<SceneObject> BoyWakeUP;
    };

    Ref<SceneObject> GameManage;  ///< carries the level's GameManager and its TriggerScript
    std::vector<DialogueControl> dialogue;
    SuccessObjects successobj;
    Ref<SceneObject> NectCheckPoint;  ///< absent: the dialogue's end completes the level
    AudioClip CheckTrigg;             ///< not played
    Ref<ImageWidget> DialoguePanel;
    Ref<TextLabel> DialogueText;
    int i = 0;                    ///< the current line
    AnimationClip AnimationPlay;  ///< optional: the player's animator state on entry
    bool positionset = false;     ///< the player takes the checkpoint's rotation on entry

    void OnTriggerEnter(Collider& other) override;
    /// Called by GameManager.DialogueCheck.
    void NextDialogue() override;
};

}  // namespace fd
