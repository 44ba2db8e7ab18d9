// The chase camera's follow: behind along the target's ground heading, eased by damping.
#include "packages/vehicle/ChaseCamera.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace fd {

namespace {
// More than the camera's near plane reaches sideways, so no wall is cut open.
constexpr float cCameraRadius = 0.2f;
}  // namespace

glm::vec3 ChaseCamera::DesiredPosition() const {
    if (!target) return glm::vec3(0.0f);
    glm::vec3 forward = target->Forward();
    forward.y = 0.0f;
    // Pointing straight up or down (a car on its nose) has no heading: keep behind along +Z.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    return target->Position() - forward * distance + glm::vec3(0, height, 0);
}

void ChaseCamera::OnEnable() {
    Place(1.0f);
}

void ChaseCamera::LateUpdate() {
    const float dt = GetWorld().GetTime().deltaTime;
    Place(damping > 0.0f ? 1.0f - std::exp(-damping * dt) : 1.0f);
}

void ChaseCamera::Place(float blend) {
    if (!target) return;
    Transform& t = GetTransform();
    const glm::vec3 look = target->Position() + glm::vec3(0, lookHeight, 0);
    glm::vec3 spot = glm::mix(t.Position(), DesiredPosition(), blend);
    // Driving past a house or a hedge, the camera comes in front of it rather than going through it.
    if (auto stop = SphereCast(GetWorld(), look, spot, cCameraRadius)) spot = stop->point;
    t.SetPosition(spot);
    if (glm::length(look - t.Position()) > 1e-4f) t.LookAt(look);
}

}  // namespace fd
