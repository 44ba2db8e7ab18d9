// A scene object that walks the scene's navmesh: ask it for a destination and it goes there at its
// own speed, turning to face the way it walks.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavMotion.h"

namespace fd {

class NavMesh;

/// Moved by the world's NavSystem once per frame after Update, with the frame's scaled time (so it
/// stands still at time scale 0). It writes its object's world position (on the mesh surface) and yaw;
/// pitch and roll are left level. A script that moves the object between frames places the agent
/// there (the next step starts from the new spot). Counts as a mover for trigger events: a collider on
/// its object gets a moving body.
class NavAgent : public Component {
public:
    FD_COMPONENT(NavAgent)
    static void Describe(TypeInfo<NavAgent>& t);
    bool MovesItsObject() const override { return true; }

    float speed = 3.5f;             ///< top speed, m/s
    float acceleration = 8.0f;      ///< speed gained (and lost when braking) per second, m/s²
    float angularSpeed = 120.0f;    ///< turn rate toward the way it walks, deg/s
    float stoppingDistance = 0.0f;  ///< stops once this close to the end of its path, m
    bool autoBraking = true;        ///< slows down to stop at the end instead of stopping dead
    /// While true the agent keeps its path but does not move (velocity reads zero).
    bool isStopped = false;

    /// Plans a path from where the object stands to `point`. True when the agent will go there (or as
    /// near as the mesh allows), or when the scene's navmesh is not built yet: the request then waits
    /// (PathPending) and is planned as soon as it is. False when there is no navigation system, the
    /// scene has no walkable area, or neither end is near the mesh; the agent then stops where it is.
    bool SetDestination(glm::vec3 point);
    /// Path length left to walk, m; +infinity while a path is pending or when there is none.
    float RemainingDistance() const { return mMotion.RemainingDistance(); }
    bool PathPending() const { return mMotion.pathPending; }
    bool HasPath() const { return mMotion.hasPath; }
    /// Drops the path and stops on the spot (isStopped is not changed).
    void Stop() { mMotion.Stop(); }
    /// Last frame's motion, m/s; zero while stopped.
    glm::vec3 Velocity() const { return isStopped ? glm::vec3(0.0f) : mMotion.velocity; }
    glm::vec3 Destination() const { return mMotion.destination; }
    const NavMotion& Motion() const { return mMotion; }

    void OnEnable() override;
    void OnDisable() override;

    /// NavSystem's frame step: plans a pending request when `mesh` is given, then walks `dt` seconds.
    void Advance(const NavMesh* mesh, float dt);
    /// NavSystem, after its mesh changed: the current destination is planned again on the new mesh.
    void Replan();

private:
    void SyncFromTransform();
    void CopySettings();

    NavMotion mMotion;
    glm::vec3 mWrittenPosition{0.0f};
    bool mPlaced = false;  // mMotion.position has been taken from the transform at least once
};

}  // namespace fd
