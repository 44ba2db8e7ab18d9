// Eating on the on-screen "Eating" button: the player character plays its eating clip over the walk.
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// On the player character, beside PlayerAnimationC. Each frame in which the touch button "Eating"
/// went down, `Eating` runs: the driving controls hide, the model's clip animation plays the clip that
/// `PlayerAnimationC.jump` names and puts it on layer 1 (over the walking clips), and "ShowGameGUI"
/// is scheduled on the controller after 3 s. Each press schedules its own.
class PlayerController : public Component {
public:
    FD_COMPONENT(PlayerController)
    static void Describe(TypeInfo<PlayerController>& t) {
        FD_FIELD(t, GameManage);
        FD_OP(t, Eating);
    }

    Ref<SceneObject> GameManage;  ///< carries the level's controller

    void Update() override;
    void Eating();
};

}  // namespace fd
