// The driving camera: follows the car from behind and above.
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// Each LateUpdate moves toward the spot `distance` metres behind `target` (along its heading in the
/// ground plane) and `height` metres above it, and looks at the target `lookHeight` above its origin.
/// `damping` is how quickly it closes the gap, 1/s (0 = keeps up exactly); game time, so it holds at
/// time scale 0. Jumps straight to the spot when it becomes enabled. Does nothing without a target.
/// Static level geometry (walls, hedges, rails) between the look point and the spot pulls the camera
/// in to where a 0.2 m ball swept from the look point first touches it, so it never stands inside one.
class ChaseCamera : public Component {
public:
    FD_COMPONENT(ChaseCamera)
    static void Describe(TypeInfo<ChaseCamera>& t) {
        FD_FIELD(t, target);
        FD_FIELD(t, distance);
        FD_FIELD(t, height);
        FD_FIELD(t, lookHeight);
        FD_FIELD(t, damping);
    }

    Ref<Transform> target;
    float distance = 6.0f;
    float height = 2.5f;
    float lookHeight = 1.0f;
    float damping = 4.0f;

    /// Where the camera is heading for right now; the target's position when there is none.
    glm::vec3 DesiredPosition() const;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place(float blend);
};

}  // namespace fd
