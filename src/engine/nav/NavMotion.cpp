// Steering along path corners: speed ramps up by the acceleration, and with auto-braking follows
// v = sqrt(2 a d) down to the stop point so the agent halts there instead of overshooting.
#include "engine/nav/NavMotion.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

namespace fd {
namespace {

// Closer than this a corner counts as passed: the surface clamp can leave the agent a hair short of it.
constexpr float cCornerReached = 0.01f;
// Path left (beyond the stopping distance) below which the agent is simply there.
constexpr float cArrived = 1e-4f;
// A clamped step ending farther than this from where the path led means the surface held it back.
constexpr float cClampSlack = 0.01f;

float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

NavPathStatus NavMotion::SetDestination(const NavMesh& mesh, glm::vec3 point) {
    destination = point;
    pathPending = true;
    NavPath path = mesh.FindPath(position, point);
    pathPending = false;
    arrived = false;
    pathStatus = path.status;
    cornerIndex = 0;
    if (path.status == NavPathStatus::NoPath) {
        corners.clear();
        hasPath = false;
        velocity = glm::vec3(0.0f);
        return pathStatus;
    }
    corners = std::move(path.corners);
    // corners[0] is the agent's own spot snapped onto the mesh; heading for it first would be a
    // step backwards or sideways, and the surface clamp puts an off-mesh agent on the mesh anyway.
    cornerIndex = 1;
    hasPath = true;
    return pathStatus;
}

void NavMotion::Advance(const NavMesh& mesh, float dt) {
    if (pathPending) SetDestination(mesh, destination);
    if (!(dt > 0.0f)) return;
    if (!hasPath || arrived) {
        velocity = glm::vec3(0.0f);
        return;
    }

    // Reached is judged on X/Z: corner heights come from the coarse polygons, the agent's from the
    // finer surface detail, and the two may differ by a few centimetres.
    while (cornerIndex < corners.size() &&
           HorizontalDistance(position, corners[cornerIndex]) < cCornerReached)
        ++cornerIndex;

    const float toStop = RemainingDistance() - settings.stoppingDistance;
    if (toStop <= cArrived) {
        arrived = true;
        velocity = glm::vec3(0.0f);
        return;
    }

    // Speed is carried as a scalar along the path, so turning a corner does not cost speed.
    float topSpeed = std::max(settings.speed, 0.0f);
    float newSpeed = topSpeed;
    if (settings.acceleration > 0.0f) {
        if (settings.autoBraking)
            topSpeed = std::min(topSpeed, std::sqrt(2.0f * settings.acceleration * toStop));
        newSpeed = std::min(glm::length(velocity) + settings.acceleration * dt, topSpeed);
    }
    float step = newSpeed * dt;
    const bool reachesStop = step >= toStop;
    if (reachesStop) step = toStop;

    glm::vec3 target = position;
    glm::vec3 direction{0.0f};
    std::size_t nextCorner = cornerIndex;
    for (float budget = step; budget > 0.0f && nextCorner < corners.size();) {
        const glm::vec3 segment = corners[nextCorner] - target;
        const float length = glm::length(segment);
        if (length <= budget) {
            target = corners[nextCorner];
            budget -= length;
            if (length > 1e-6f) direction = segment / length;
            ++nextCorner;
        } else {
            direction = segment / length;
            target += direction * budget;
            budget = 0.0f;
        }
    }

    // The path already runs over the mesh; the clamp keeps the agent on it against rounding and
    // puts it at the surface height, which the corners only approximate.
    const glm::vec3 previous = position;
    position = mesh.MoveAlongSurface(previous, target);
    const bool followedPath = HorizontalDistance(position, target) <= cClampSlack;
    if (followedPath) {
        cornerIndex = nextCorner;
        velocity = direction * newSpeed;
    } else {
        velocity = (position - previous) / dt;
    }

    const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (horizontal > 1e-4f) {
        const float wanted = glm::degrees(std::atan2(direction.x, direction.z));
        const float turn = WrapDegrees(wanted - yawDegrees);
        const float maxTurn = settings.angularSpeed * dt;
        yawDegrees = settings.angularSpeed <= 0.0f
                         ? wanted
                         : WrapDegrees(yawDegrees + std::clamp(turn, -maxTurn, maxTurn));
    }

    if (reachesStop && followedPath) {
        arrived = true;
        velocity = glm::vec3(0.0f);
    }
}

float NavMotion::RemainingDistance() const {
    if (pathPending || !hasPath) return std::numeric_limits<float>::infinity();
    float total = 0.0f;
    glm::vec3 from = position;
    for (std::size_t i = cornerIndex; i < corners.size(); ++i) {
        total += glm::distance(from, corners[i]);
        from = corners[i];
    }
    return total;
}

void NavMotion::Stop() {
    corners.clear();
    cornerIndex = 0;
    hasPath = false;
    pathPending = false;
    arrived = false;
    pathStatus = NavPathStatus::NoPath;
    velocity = glm::vec3(0.0f);
}

}  // namespace fd
