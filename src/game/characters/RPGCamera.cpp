// Orbit camera with the wall pull-in.
#include "game/characters/RPGCamera.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/Options.h"

namespace fd {

namespace {
// The touch axes were tuned against this factor; it is deliberately not the frame time.
constexpr float cAxisFactor = 0.02f;
constexpr float cWallGap = 0.1f;
}  // namespace

float RPGCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void RPGCamera::Awake() {
    const glm::vec3 euler = GetTransform().EulerAngles();
    mX = euler.y;
    mY = euler.x;
    // The camera is placed by code each frame; a body on it must not be spun by contacts.
    if (auto* body = GetComponent<RigidBody>()) body->constraints = BodyConstraints::FreezeRotation;
}

void RPGCamera::LateUpdate() {
    Input& input = GetWorld().GetInput();
    // The player's look sensitivity from the settings screen scales every way of looking around.
    const float sensitivity =
        GetWorld().HasStore() ? static_cast<float>(options::cLookSensitivity.Read(GetWorld().Store())) / 100.0f : 1.0f;
    mX += input.GetAxis("Mouse X") * xSpeed * cAxisFactor * sensitivity;
    mY -= input.GetAxis("Mouse Y") * ySpeed * cAxisFactor * sensitivity;
    mY = ClampAngle(mY, yMinLimit, yMaxLimit);

    const glm::quat rotation = EulerToQuat({mY, mX, 0.0f});
    Transform& self = GetTransform();
    self.SetRotation(rotation);
    if (input.GetAxis("Horizontal") != 0.0f || input.GetAxis("Vertical") != 0.0f)
        target->SetRotation(EulerToQuat({0.0f, mX, 0.0f}));

    const glm::vec3 targetPosition = target->Position();
    const glm::vec3 position = targetPosition - rotation * glm::vec3(targetSide, 0.0f, 1.0f) * distance +
                               glm::vec3(0.0f, targetHeight, 0.0f);
    self.SetPosition(position);

    const glm::vec3 lookPoint = targetPosition + glm::vec3(-targetSide, targetHeight, 0.0f);
    mHit = LineCast(GetWorld(), lookPoint, position);
    if (mHit && mHit->collider && mHit->collider->Object().CompareTag("Wall"))
        self.SetPosition(mHit->point + mHit->normal * cWallGap);
}

}  // namespace fd
