// Walking and sprinting speed of the player character.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/physics/CharacterMover.h"

namespace fd {

/// Two states, walking and sprinting. A sprint starts when "Sprint" goes down while "Vertical" is
/// above 0.9 and the mover's last move touched ground below; it ends when "Sprint" is released,
/// "Vertical" drops below 0.02, "Fire1" goes down or Left Shift is released. While sprinting,
/// PlayerMove.speed is set to `sprintSpeed` every frame (from the frame after the start) and the
/// state animator on this object plays at 1.3; ending sets PlayerMove.speed to `walkSpeed` and the
/// animator speed to 1 at once. Needs a CharacterMover, a PlayerMove and a StateAnimator on the
/// same object (scene faults otherwise).
class PlayerInputControllerC : public Component {
public:
    FD_COMPONENT(PlayerInputControllerC)
    static void Describe(TypeInfo<PlayerInputControllerC>& t) {
        FD_FIELD(t, unableToMove);
        FD_FIELD(t, mainModel);
        FD_FIELD(t, walkSpeed);
        FD_FIELD(t, sprintSpeed);
        FD_FIELD(t, sprint);
        FD_FIELD(t, WalkSound);
        FD_INTERNAL(t, mController);
    }

    static constexpr float cSprintStartAxis = 0.9f;
    static constexpr float cSprintEndAxis = 0.02f;
    static constexpr float cSprintAnimatorSpeed = 1.3f;

    void Awake() override;
    void Update() override;

    /// "Vertical" as read in the last frame.
    float MoveVertical() const { return mMoveVertical; }

    bool unableToMove = false;   ///< kept for the scenes; nothing acts on it
    Ref<SceneObject> mainModel;  ///< carries the state animator that gets PlayerMove's "jump"
    float walkSpeed = 6.0f;      ///< m/s
    float sprintSpeed = 12.0f;   ///< m/s
    bool sprint = false;
    AudioClip WalkSound;  ///< kept for the scenes; never played

private:
    void EndSprint();

    Ref<CharacterMover> mController;
    float mMoveVertical = 0.0f;
};

}  // namespace fd
