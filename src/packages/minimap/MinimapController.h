// The minimap: a top-down camera and a marker that follow one transform (the player or the car).
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// On the minimap image. Each LateUpdate, with a followed `target`:
///  - `mapCamera` (optional) sits `cameraHeight` metres above the target looking straight down; with
///    `rotateWithTarget` its top edge turns with the target's heading, else north (+Z) stays up;
///  - `marker` (optional) sits on the target's position, `markerHeight` above it, turned to its heading.
/// Without a target nothing moves. The game switches the target between the player and the car.
class MinimapController : public Component {
public:
    FD_COMPONENT(MinimapController)
    static void Describe(TypeInfo<MinimapController>& t) {
        FD_FIELD(t, target);
        FD_FIELD(t, mapCamera);
        FD_FIELD(t, marker);
        FD_FIELD(t, cameraHeight);
        FD_FIELD(t, markerHeight);
        FD_FIELD(t, rotateWithTarget);
    }

    Ref<Transform> target;
    Ref<Transform> mapCamera;
    Ref<Transform> marker;
    float cameraHeight = 60.0f;
    float markerHeight = 20.0f;
    bool rotateWithTarget = false;

    /// The same as assigning `target`.
    void SetTarget(Transform& followed) { target = &followed; }

    void LateUpdate() override;
};

}  // namespace fd
