// A world's deferred work: runs by name and sequences, resumed in due order, and delayed removals.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/World.h"

namespace fd {

// Holds deferred work in three stores: a heap of runs, a list of coroutine handles and a list of
// removals. Entries reach their owner or object through a Ref, so work whose target is gone is
// dropped. The handles free nothing by themselves, so coroutine frames are destroyed by hand: in
// StartSequence when the first resume ends it, in RunDueSequences' sweep, or in DestroySequences.
Scheduler::~Scheduler() {
    DestroySequences();
}

void Scheduler::DestroySequences() {
    for (auto& s : mSequences)
        if (s.handle) s.handle.destroy();
    mSequences.clear();
}

void Scheduler::ScheduleRun(Component& owner, const OpInfo& op, double due) {
    mRuns.push_back({due, NextOrder(), Ref<Component>(owner), &op});
    std::push_heap(mRuns.begin(), mRuns.end(), RunLater{});
}

void Scheduler::CancelRuns(Component& owner) {
    std::erase_if(mRuns, [&](const PendingRun& r) { return r.owner.Get() == &owner; });
    // Erasing breaks the heap order that RunDueRuns relies on.
    std::make_heap(mRuns.begin(), mRuns.end(), RunLater{});
}

void Scheduler::RunDueRuns(double now) {
    // Due runs leave the heap before any is called, so one that reschedules itself without delay
    // waits for the next call instead of looping here.
    std::vector<PendingRun> due;
    while (!mRuns.empty() && mRuns.front().due <= now + Time::cEpsilon) {
        std::pop_heap(mRuns.begin(), mRuns.end(), RunLater{});
        due.push_back(std::move(mRuns.back()));
        mRuns.pop_back();
    }
    for (auto& r : due) {
        Component* c = r.owner.Get();
        if (!c) continue;  // its object was removed
        mWorld.Guard(*c, r.op->name.c_str(), [&] { r.op->call(*c, 0); });
    }
}

void Scheduler::StartSequence(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return;
    // Must precede the first resume, as WaitFor reads the time through it.
    h.promise().world = &mWorld;
    mSequences.push_back({h, Ref<Component>(owner)});
    // A copy, because the body may start another sequence, whose push_back can move the vector's
    // elements.
    RunningSequence copy = mSequences.back();
    if (!ResumeSequence(copy)) {
        auto it = std::find_if(mSequences.begin(), mSequences.end(), [&](auto& s) { return s.handle == h; });
        if (it != mSequences.end()) mSequences.erase(it);
        h.destroy();
    }
}

bool Scheduler::ResumeSequence(RunningSequence& s) {
    Component* owner = s.owner.Get();
    if (!owner || !owner->Object().ActiveInHierarchy()) return false;
    bool ok = mWorld.Guard(*owner, "sequence", [&] {
        s.handle.resume();
        // The promise stored what the body threw; rethrowing it inside Guard ties it to this
        // owner.
        if (auto err = s.handle.promise().error) {
            s.handle.promise().error = nullptr;
            std::rethrow_exception(err);
        }
    });
    return ok && !s.handle.done();
}

// Clears only the owner: the caller may be running inside one of these sequences, and a coroutine
// must not be destroyed while it runs.
void Scheduler::StopSequences(Component& owner) {
    for (auto& s : mSequences)
        if (s.owner.Get() == &owner) s.owner = nullptr;  // freed by the next sweep, never resumed
}

void Scheduler::RunDueSequences(double now, std::uint64_t frame) {
    std::vector<RunningSequence> due;
    for (auto& s : mSequences) {
        const auto& p = s.handle.promise();
        // Both limits must be met: Wait(0) in frame 10 sets resumeAt to the current time but
        // minFrame to 11, so it resumes in frame 11 at the earliest.
        if (s.owner && p.resumeAt <= now + Time::cEpsilon && frame >= p.minFrame) due.push_back(s);
    }
    std::sort(due.begin(), due.end(), [](const RunningSequence& a, const RunningSequence& b) {
        const auto& pa = a.handle.promise();
        const auto& pb = b.handle.promise();
        return pa.resumeAt != pb.resumeAt ? pa.resumeAt < pb.resumeAt : pa.order < pb.order;
    });
    for (auto& s : due) {
        auto it =
            std::find_if(mSequences.begin(), mSequences.end(), [&](auto& e) { return e.handle == s.handle; });
        if (it == mSequences.end() || !it->owner) continue;  // stopped by an earlier one this frame
        if (!ResumeSequence(s)) it->owner = nullptr;
    }
    // Sweep: finished, stopped, or owned by a removed object.
    std::vector<RunningSequence> alive;
    for (auto& s : mSequences) {
        if (s.owner && !s.handle.done())
            alive.push_back(s);
        else
            s.handle.destroy();
    }
    mSequences = std::move(alive);
}

void Scheduler::QueueRemoval(SceneObject& object, double due) {
    mRemovals.push_back({due, Ref<SceneObject>(object)});
}

std::vector<Ref<SceneObject>> Scheduler::TakeDueRemovals(double now) {
    std::vector<Ref<SceneObject>> due;
    // Entries still waiting move to the front and stay. At now = 5, one due at 7 stays and one due
    // at 5 leaves; one whose object is gone leaves whatever its time, and is not returned.
    auto it = std::partition(mRemovals.begin(), mRemovals.end(), [&](const PendingRemoval& r) {
        return r.due > now + Time::cEpsilon && r.object;
    });
    for (auto i = it; i != mRemovals.end(); ++i)
        if (i->object) due.push_back(i->object);
    mRemovals.erase(it, mRemovals.end());
    return due;
}

void Scheduler::DropRemovalsOfDestroyed() {
    std::erase_if(mRemovals, [](const PendingRemoval& r) { return !r.object; });
}

}  // namespace fd
