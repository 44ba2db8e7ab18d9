// Walking and jumping of the player character: the joystick axes drive its character mover, with
// gravity, and "Jump" lifts it off the ground.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/CharacterMover.h"

namespace fd {

/// Each frame: when the mover is grounded, the velocity becomes ("Horizontal", 0, "Vertical") turned
/// into world axes and multiplied by `speed` (not normalised: a full diagonal is √2 × speed), and a
/// "Jump" press this frame sets its upward part to `jumpSpeed` and the bool "jump" on the state
/// animator of the PlayerInputControllerC's `mainModel`. Then, grounded or not, gravity is applied
/// and the mover is moved by velocity × frame time. In the air the axes are not read.
/// Needs a CharacterMover on the same object (looked up at creation; a scene fault otherwise).
class PlayerMove : public Component {
public:
    FD_COMPONENT(PlayerMove)
    static void Describe(TypeInfo<PlayerMove>& t) {
        FD_FIELD(t, speed);
        FD_FIELD(t, jumpSpeed);
        FD_FIELD(t, gravity);
        FD_INTERNAL(t, mController);
    }

    void Awake() override;
    void Update() override;

    /// The velocity kept between frames, metres per second (world axes).
    const glm::vec3& MoveDirection() const { return mMoveDirection; }

    float speed = 6.0f;      ///< m/s at full deflection; PlayerInputControllerC rewrites it
    float jumpSpeed = 8.0f;  ///< m/s upwards
    float gravity = 20.0f;   ///< m/s²

private:
    glm::vec3 mMoveDirection{0.0f};
    Ref<CharacterMover> mController;
};

}  // namespace fd
