// The washing machine's door: a trigger volume that shows the close-door button while the player
// stands in it; closing the door starts the machine.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace fd {

/// `DoorClose` (wired to `CloseDoor` in the scene): next marker on, button hidden, this object's box
/// collider off, the machine's state animator and audio source switched on, `MachineSound` played
/// once at volume 1, this object removed. The machine's animator and audio stay off until then; a
/// machine without either is a level-content fault (logged, the rest does not run).
class CloseMachineDoor : public Component {
public:
    FD_COMPONENT(CloseMachineDoor)
    static void Describe(TypeInfo<CloseMachineDoor>& t) {
        FD_FIELD(t, CloseDoor);
        FD_FIELD(t, WashingMachine);
        FD_FIELD(t, NextParticle);
        FD_FIELD(t, MachineSound);
        FD_OP(t, DoorClose);
    }

    Ref<Button> CloseDoor;
    Ref<SceneObject> WashingMachine;
    Ref<SceneObject> NextParticle;
    AudioClip MachineSound;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void DoorClose();
};

}  // namespace fd
