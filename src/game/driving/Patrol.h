// A walker on a loop of waypoints over the navmesh, swapped for a standing figure at a "Wall".
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace fd {

class NavAgent;

/// On a walker with a NavAgent (and a trigger collider for the "Wall" swap). When it wakes it turns
/// its agent's auto-braking off and heads for points[0]; each frame, once the agent's path is planned
/// and less than 0.5 m of it is left, it heads for the next waypoint, looping back to points[0].
/// Without waypoints it stands still. Entering a volume tagged "Wall" shows StandWomen and switches
/// the walker's own object off, which ends its patrol.
class Patrol : public Component {
public:
    FD_COMPONENT(Patrol)
    static void Describe(TypeInfo<Patrol>& t);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    /// Sends the agent to points[destPoint] and moves destPoint on by one, looping; nothing without
    /// waypoints.
    void GotoNextPoint();

    /// Index of the waypoint the walker heads for next.
    int DestPoint() const { return destPoint; }

    std::vector<Ref<Transform>> points;
    Ref<SceneObject> StandWomen;

private:
    int destPoint = 0;
    Ref<NavAgent> agent;
};

}  // namespace fd
