// Orbit camera with the wall pull-in.
#include "game/characters/RPGCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/Options.h"

namespace fd {

namespace {
// The touch axes were tuned against this factor; it is deliberately not the frame time.
constexpr float cAxisFactor = 0.02f;
// Further than this in one frame, the target was placed rather than walked, m.
constexpr float cPlacedDistance = 2.5f;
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

void RPGCamera::SetAngles(float yawDeg, float pitchDeg) {
    mX = yawDeg;
    mY = ClampAngle(pitchDeg, yMinLimit, yMaxLimit);
}

float RPGCamera::ArmReach(float yawDeg) const {
    const glm::quat rotation = EulerToQuat({mY, yawDeg, 0.0f});
    const glm::vec3 targetPosition = target->Position();
    const glm::vec3 position = targetPosition - rotation * glm::vec3(targetSide, 0.0f, 1.0f) * distance +
                               glm::vec3(0.0f, targetHeight, 0.0f);
    const glm::vec3 lookPoint = targetPosition + glm::vec3(-targetSide, targetHeight, 0.0f);
    const float full = glm::length(position - lookPoint);
    if (full <= 1e-4f) return full;
    if (auto stop = SphereCast(GetWorld(), lookPoint, position, std::max(cameraRadius, 1e-3f))) return stop->distance;
    return full;
}

float RPGCamera::ClearestYaw(float yawDeg) const {
    // Behind them when there is room; a player put down with their back to a wall (out of the car
    // beside a building) is seen from the nearest side with room instead of from inside the wall.
    const float wanted = ArmReach(yawDeg);
    const float room = cClearArm * distance;
    if (wanted >= room) return yawDeg;
    float best = yawDeg, bestReach = wanted;
    for (const float turn : {45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f}) {
        const float reach = ArmReach(yawDeg + turn);
        if (reach >= room) return yawDeg + turn;
        if (reach > bestReach + 0.05f) {
            best = yawDeg + turn;
            bestReach = reach;
        }
    }
    return best;
}

void RPGCamera::LateUpdate() {
    // At the start, and whenever the level puts the player somewhere else (a jump no walk makes in a
    // frame), the camera starts again behind them, looking the way they were turned.
    const bool placed = mArm < 0.0f || glm::distance(target->Position(), mLastTarget) > cPlacedDistance;
    mLastTarget = target->Position();
    if (placed) {
        mArm = -1.0f;
        const glm::vec3 facing = target->Forward();
        if (std::abs(facing.x) + std::abs(facing.z) > 1e-4f) mX = glm::degrees(std::atan2(facing.x, facing.z));
        mX = ClearestYaw(mX);
    }
    Input& input = GetWorld().GetInput();
    // The player's look sensitivity from the settings screen scales every way of looking around.
    const float sensitivity =
        GetWorld().HasStore() ? static_cast<float>(options::cLookSensitivity.Read(GetWorld().Store())) / 100.0f : 1.0f;
    mX += input.GetAxis(InputAxis::MouseX) * xSpeed * cAxisFactor * sensitivity;
    mY -= input.GetAxis(InputAxis::MouseY) * ySpeed * cAxisFactor * sensitivity;
    mY = ClampAngle(mY, yMinLimit, yMaxLimit);

    const glm::quat rotation = EulerToQuat({mY, mX, 0.0f});
    Transform& self = GetTransform();
    self.SetRotation(rotation);
    if (input.GetAxis(InputAxis::Horizontal) != 0.0f || input.GetAxis(InputAxis::Vertical) != 0.0f)
        target->SetRotation(EulerToQuat({0.0f, mX, 0.0f}));

    const glm::vec3 targetPosition = target->Position();
    const glm::vec3 position = targetPosition - rotation * glm::vec3(targetSide, 0.0f, 1.0f) * distance +
                               glm::vec3(0.0f, targetHeight, 0.0f);
    self.SetPosition(position);

    const glm::vec3 lookPoint = targetPosition + glm::vec3(-targetSide, targetHeight, 0.0f);
    const glm::vec3 arm = position - lookPoint;
    const float full = glm::length(arm);
    float reach = full;
    if (full > 1e-4f)
        if (auto stop = SphereCast(GetWorld(), lookPoint, position, std::max(cameraRadius, 1e-3f)))
            reach = stop->distance;
    // In at once, so no frame shows the inside of a wall; out gently, so the view does not jump back.
    const float dt = GetWorld().GetTime().deltaTime;
    if (mArm < 0.0f || reach <= mArm || armReturnSpeed <= 0.0f)
        mArm = reach;
    else
        mArm = std::min(reach, mArm + armReturnSpeed * dt);
    if (full > 1e-4f) self.SetPosition(lookPoint + arm * (mArm / full));
    mHit = LineCast(GetWorld(), lookPoint, self.Position());
    FadeWhatStandsInTheWay(lookPoint);
}

void RPGCamera::OnDisable() {
    RestoreFaded();
}

void RPGCamera::RestoreFaded() {
    for (const Faded& f : mFaded)
        if (f.renderer) f.renderer->color.w = f.alpha;
    mFaded.clear();
}

void RPGCamera::FadeWhatStandsInTheWay(const glm::vec3& lookPoint) {
    RestoreFaded();
    const glm::vec3 eye = GetTransform().Position();
    glm::vec3 from = eye;
    // A few things deep at most: each cast starts just past the last thing it met.
    for (int i = 0; i < 4; ++i) {
        const auto hit = LineCast(GetWorld(), from, lookPoint);
        if (!hit || !hit->collider) return;
        SceneObject& thing = hit->collider->Object();
        if (&thing.GetTransform() == target.Get() || thing.GetTransform().IsChildOf(*target)) return;
        // The arm keeps the camera this side of the level's fixed geometry; only moving things get here.
        const bool moves =
            thing.GetComponent<RigidBody>() != nullptr ||
            std::ranges::any_of(thing.Components(), [](const auto& c) { return c->MovesItsObject(); });
        if (!moves) return;
        std::vector<Transform*> open{&thing.GetTransform()};
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            if (MeshRenderer* r = t->Object().GetComponent<MeshRenderer>()) {
                mFaded.push_back({r, r->color.w});
                r->color.w *= std::clamp(occluderAlpha, 0.0f, 1.0f);
            }
            open.insert(open.end(), t->Children().begin(), t->Children().end());
        }
        from = hit->point + glm::normalize(lookPoint - eye) * 0.05f;
    }
}

}  // namespace fd
