// The navigation agent: the component face of NavMotion, kept in step with its object's transform.
#include "engine/nav/NavAgent.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace fd {

namespace {
constexpr float cMoved = 1e-5f;
}

void NavAgent::Describe(TypeInfo<NavAgent>& t) {
    FD_FIELD(t, speed);
    FD_FIELD(t, acceleration);
    FD_FIELD(t, angularSpeed);
    FD_FIELD(t, stoppingDistance);
    FD_FIELD(t, autoBraking);
    FD_FIELD(t, isStopped);
    FD_OP(t, Stop);
}

void NavAgent::OnEnable() {
    if (NavSystem* nav = NavSystem::Of(GetWorld())) nav->AddAgent(*this);
}

void NavAgent::OnDisable() {
    if (NavSystem* nav = NavSystem::Of(GetWorld())) nav->RemoveAgent(*this);
}

void NavAgent::CopySettings() {
    // Fields may be changed by game code at any time (Patrol turns auto-braking off when it wakes).
    mMotion.settings.speed = std::max(speed, 0.0f);
    mMotion.settings.acceleration = acceleration > 0.0f ? acceleration : std::numeric_limits<float>::min();
    mMotion.settings.angularSpeed = angularSpeed;
    mMotion.settings.stoppingDistance = std::max(stoppingDistance, 0.0f);
    mMotion.settings.autoBraking = autoBraking;
}

void NavAgent::SyncFromTransform() {
    // Moved by someone else since the last step (staging, a script's place): start from there.
    const glm::vec3 here = GetTransform().Position();
    if (!mPlaced || glm::length(here - mWrittenPosition) > cMoved) {
        mMotion.position = here;
        mMotion.yawDegrees = GetTransform().EulerAngles().y;
        mWrittenPosition = here;
        mPlaced = true;
    }
}

bool NavAgent::SetDestination(glm::vec3 point) {
    NavSystem* nav = NavSystem::Of(GetWorld());
    if (!nav) return false;
    CopySettings();
    SyncFromTransform();
    if (!nav->Built()) {
        // The scene's objects wake before its navmesh is baked: keep the request until it is.
        mMotion.destination = point;
        mMotion.pathPending = true;
        return true;
    }
    const NavMesh* mesh = nav->Mesh();
    if (!mesh) {
        mMotion.Stop();
        mMotion.destination = point;
        return false;
    }
    return mMotion.SetDestination(*mesh, point) != NavPathStatus::NoPath;
}

void NavAgent::Replan() {
    if (mMotion.hasPath || mMotion.pathPending) {
        mMotion.pathPending = true;
        mMotion.hasPath = false;
        mMotion.corners.clear();
        mMotion.cornerIndex = 0;
    }
}

void NavAgent::Advance(const NavMesh* mesh, float dt) {
    CopySettings();
    SyncFromTransform();
    if (!mesh) {
        if (mMotion.pathPending) {
            // Built without a walkable area: the waiting request cannot be planned.
            const glm::vec3 goal = mMotion.destination;
            mMotion.Stop();
            mMotion.destination = goal;
        }
        return;
    }
    if (isStopped) {
        // Held in place, but a waiting request is still planned so PathPending clears.
        if (mMotion.pathPending) mMotion.SetDestination(*mesh, mMotion.destination);
        return;
    }
    const glm::vec3 before = mMotion.position;
    const float yawBefore = mMotion.yawDegrees;
    mMotion.Advance(*mesh, dt);
    Transform& t = GetTransform();
    if (glm::length(mMotion.position - before) > cMoved) {
        t.SetPosition(mMotion.position);
        mWrittenPosition = t.Position();
    }
    if (std::abs(mMotion.yawDegrees - yawBefore) > 1e-4f) t.SetEulerAngles({0.0f, mMotion.yawDegrees, 0.0f});
}

}  // namespace fd
