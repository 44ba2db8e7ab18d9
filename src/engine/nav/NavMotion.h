// Per-frame steering of one agent along a navmesh path: accelerate, follow the corners, brake and stop.
// Plain data plus Advance(), so the navigation agent component can own one and step it each frame.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace fd {

/// How an agent moves. Metres, seconds, degrees.
struct NavMotionSettings {
    float speed = 3.5f;             ///< Top speed along the path, m/s. [Limit: >= 0]
    float acceleration = 8.0f;      ///< Speed gained per second, and the braking rate, m/s². [Limit: > 0]
    float angularSpeed = 120.0f;    ///< How fast `yawDegrees` turns to the direction of travel, deg/s;
                                    ///< <= 0 turns at once. Facing never holds back the movement.
    float stoppingDistance = 0.0f;  ///< The agent stops once the path left is this short, m. [Limit: >= 0]
    bool autoBraking = true;        ///< Slow down to stop at the end of the path instead of arriving at
                                    ///< full speed and stopping dead.
};

/// One agent's movement state. The fields are public so a component can show and set them; the
/// functions keep them consistent.
struct NavMotion {
    NavMotionSettings settings;

    glm::vec3 position{0.0f};        ///< Where the agent stands, on the mesh once it has moved.
    glm::vec3 velocity{0.0f};        ///< The last frame's motion, m/s; zero when stopped.
    float yawDegrees = 0.0f;         ///< Facing around +Y; 0 looks along +Z, 90 along +X.
    glm::vec3 destination{0.0f};     ///< The requested goal (not snapped).
    std::vector<glm::vec3> corners;  ///< The path being walked; corners[0] is where it started, on the mesh.
    std::size_t cornerIndex = 0;     ///< The corner being walked to; corners.size() once the end is reached.
    NavPathStatus pathStatus = NavPathStatus::NoPath;
    bool hasPath = false;      ///< A path (Complete or Partial) is held, walked or already walked.
    bool pathPending = false;  ///< A destination was asked for and its path is not computed yet.
    bool arrived = false;      ///< The held path has been walked to within stoppingDistance.

    /// Computes the path from `position` to `point` now and starts walking it on the next Advance.
    /// Keeps the current speed, so re-targeting while walking is smooth. pathPending is false on return.
    /// A NoPath result clears the path and stops the agent where it stands.
    NavPathStatus SetDestination(const NavMesh& mesh, glm::vec3 point);

    /// Steps the agent by `dt` seconds along its path, staying on `mesh` (the mesh the path came from).
    /// A pending request (destination set and pathPending raised by hand) is computed first.
    /// dt <= 0 moves nothing and leaves velocity as it was.
    void Advance(const NavMesh& mesh, float dt);

    /// Length of the path left: from `position` through the corners not yet reached, m.
    /// After arriving this is at most stoppingDistance (0 with the default of 0). For a Partial path it
    /// is measured to the path's end, not to the unreachable destination.
    /// +infinity while pathPending or when there is no path.
    float RemainingDistance() const;

    /// Drops the path and stops on the spot.
    void Stop();
};

}  // namespace fd
