// A turntable camera: circles its target about the world's vertical axis.
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// Each frame turns the own transform around `target`'s current position about the world Y axis at
/// 25 degrees per second of game time (so it stands still while the game is paused).
class RotateCamera : public Component {
public:
    FD_COMPONENT(RotateCamera)
    static void Describe(TypeInfo<RotateCamera>& t) { FD_FIELD(t, target); }

    static constexpr float cDegreesPerSecond = 25.0f;

    void Update() override;

    Ref<Transform> target;
};

}  // namespace fd
