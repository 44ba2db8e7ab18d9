// The minimap's follow: camera above, marker on the followed transform.
#include "packages/minimap/MinimapController.h"

#include <cmath>

namespace fd {

void MinimapController::LateUpdate() {
    if (!target) return;
    const glm::vec3 at = target->Position();
    glm::vec3 forward = target->Forward();
    const float yaw = (std::abs(forward.x) + std::abs(forward.z) > 1e-6f)
                          ? glm::degrees(std::atan2(forward.x, forward.z))
                          : 0.0f;
    if (mapCamera) {
        mapCamera->SetPosition(at + glm::vec3(0, cameraHeight, 0));
        // Pitch 90 looks down -Y; the yaw turns which way is up on the map.
        mapCamera->SetEulerAngles({90.0f, rotateWithTarget ? yaw : 0.0f, 0.0f});
    }
    if (marker) {
        marker->SetPosition(at + glm::vec3(0, markerHeight, 0));
        marker->SetEulerAngles({0.0f, yaw, 0.0f});
    }
}

}  // namespace fd
