// A simple keyboard walker: W, S, D and A move the object along its own axes.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/media/StateAnimator.h"

namespace fd {

/// Each frame, for each of W (forward), S (back), D (right), A (left) held, moves the object
/// `movementspeed` metres per second along that own axis and sets the bool "run" of `anim`; any of
/// the four released this frame sets "run" false, even while another is still held. Opposite keys
/// cancel out. A missing `anim` is a scene fault once a key is used.
class MoveCharacter : public Component {
public:
    FD_COMPONENT(MoveCharacter)
    static void Describe(TypeInfo<MoveCharacter>& t) {
        FD_FIELD(t, movementspeed);
        FD_FIELD(t, anim);
    }

    void Update() override;

    std::int32_t movementspeed = 0;  ///< metres per second
    Ref<StateAnimator> anim;
};

}  // namespace fd
