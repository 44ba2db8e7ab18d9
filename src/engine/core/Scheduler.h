// A world's deferred work: operations run by name after a delay, timed sequences, and removals that
// wait for the end of a frame, each kept in due order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace fd {

class Component;
class SceneObject;
class World;
struct OpInfo;

/// One per world, which calls it from its frame (World::Tick, phases 5 and 7). Times are the world's
/// game time in seconds; "due" means due time <= now (within Time::cEpsilon). Work whose owner is gone
/// is dropped, never run. Calls into game code go through the world's fault isolation.
class Scheduler {
public:
    /// `world` owns the scheduler and outlives it.
    explicit Scheduler(World& world) : mWorld(world) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Call order for equal due times: one counter for runs and sequence waits alike.
    std::uint64_t NextOrder() { return ++mOrder; }

    /// Runs `op` on `owner` at game time `due`; each call adds one pending run.
    void ScheduleRun(Component& owner, const OpInfo& op, double due);
    void CancelRuns(Component& owner);
    /// Every run due by `now`, earliest first, then in the order scheduled.
    void RunDueRuns(double now);

    /// Runs `sequence` at once up to its first wait, then keeps it for RunDueSequences.
    void StartSequence(Component& owner, Sequence sequence);
    /// Ends `owner`'s sequences: never resumed again, freed by the next sweep.
    void StopSequences(Component& owner);
    /// Resumes every sequence due by `now` in frame `frame`, in due order, then frees the finished.
    void RunDueSequences(double now, std::uint64_t frame);
    /// Frees every sequence's frame (before the objects their Refs point at go).
    void DestroySequences();

    /// Removes `object` at the end of the first frame whose game time reaches `due`.
    void QueueRemoval(SceneObject& object, double due);
    /// The objects whose removal is due by `now` and that are still there; they leave the queue.
    std::vector<Ref<SceneObject>> TakeDueRemovals(double now);
    /// Forgets removals of objects already destroyed (a scene unloaded under them).
    void DropRemovalsOfDestroyed();

private:
    struct PendingRun {
        double due;
        std::uint64_t order;
        Ref<Component> owner;
        const OpInfo* op;
    };
    struct RunLater {
        bool operator()(const PendingRun& a, const PendingRun& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    struct RunningSequence {
        Sequence::Handle handle;
        Ref<Component> owner;
    };
    struct PendingRemoval {
        double due;
        Ref<SceneObject> object;
    };

    bool ResumeSequence(RunningSequence& s);

    World& mWorld;
    std::vector<PendingRun> mRuns;  // a heap ordered by RunLater (earliest due, then call order, on top)
    std::vector<RunningSequence> mSequences;
    std::vector<PendingRemoval> mRemovals;
    std::uint64_t mOrder = 0;
};

}  // namespace fd
