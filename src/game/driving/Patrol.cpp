// The walker does not slow down before a waypoint, so it flows from one leg of the loop to the next.
#include "game/driving/Patrol.h"

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"

namespace fd {

void Patrol::Describe(TypeInfo<Patrol>& t) {
    FD_FIELD(t, points);
    FD_FIELD(t, StandWomen);
    FD_INTERNAL(t, agent);
    FD_OP(t, GotoNextPoint);
}

namespace {
constexpr float cArrived = 0.5f;  // m of path left at which the next waypoint is set
}

void Patrol::Awake() {
    agent = &Require<NavAgent>();
    agent->autoBraking = false;
    GotoNextPoint();
}

void Patrol::GotoNextPoint() {
    if (points.empty()) return;
    const int count = static_cast<int>(points.size());
    // The list may have shrunk since the index was advanced: wrap it again before use.
    if (destPoint < 0 || destPoint >= count) destPoint = 0;
    const Ref<Transform>& point = points[static_cast<std::size_t>(destPoint)];
    if (!point) throw MissingReference(point.Label() + "[" + std::to_string(destPoint) + "] is empty");
    agent->SetDestination(point->Position());
    destPoint = (destPoint + 1) % count;
}

void Patrol::Update() {
    // A walker without an agent was reported once when it woke; it stands still without a line a frame.
    if (!agent) return;
    if (!agent->PathPending() && agent->RemainingDistance() < cArrived) GotoNextPoint();
}

void Patrol::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Wall")) return;
    StandWomen->SetActive(true);
    Object().SetActive(false);
}

}  // namespace fd
