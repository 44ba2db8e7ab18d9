// The frame passes' lists: for each per-frame phase (fixed, update, late), the live components that
// have that callback, in scene order, kept up to date from the toggles that touch them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace fd {

class World;

/// Upkeep. A toggle (activation, enabling, Start, a callback found missing) queues the components it
/// touched, and the next pass moves just those in or out of the sorted lists: one leaving leaves a
/// hole that keeps its key (found again by binary search when it comes back), one joining for the
/// first time is inserted, and the holes are swept out once they are half the list. A change of
/// scene order (objects made under a parent, moved, a scene committed) renumbers the scene and
/// rebuilds the lists from a walk of every object. One per world; phases are 0 fixed, 1 update,
/// 2 late. Nothing here calls game code except Run.
class PhaseLists {
public:
    PhaseLists() = default;
    PhaseLists(const PhaseLists&) = delete;
    PhaseLists& operator=(const PhaseLists&) = delete;

    /// Queues `c`, whose liveness or callbacks may have changed, for the upkeep before the next pass.
    void MarkChange(Component& c) {
        mChanged = true;
        if (mSceneOrderDirty || c.mPhasePending) return;  // a rebuild is due anyway, or it is queued
        c.mPhasePending = true;
        mPending.push_back(&c);
    }
    /// The scene order changed: the next pass renumbers the scene and rebuilds every list.
    void MarkSceneOrderChanged();
    /// The scene-order number of a new last root, which needs a number, not a renumbering.
    std::uint64_t NextRootOrder() { return ++mNextSceneOrder; }
    /// Something changed that a pass under way must see: it checks each entry for being live.
    void NoteChange() { mChanged = true; }

    /// One pass of `phase` over `world`'s components, each stretch of one type by that type's loop.
    void Run(int phase, World& world);
    /// The components the next pass of `phase` will call, in call order. Brings the lists up to date
    /// first; not for use inside a pass.
    std::vector<Component*> Order(int phase, const World& world);
    /// The same list worked out afresh from a walk of `world`, without touching the kept lists.
    static std::vector<Component*> OrderFromScratch(int phase, const World& world);

    /// Takes `c`, whose object is being released, out of every list it is in.
    void Drop(Component& c);
    /// Forgets queued components whose objects were released, before their memory goes.
    void ForgetReleased();

private:
    struct Stretch {
        std::size_t begin, end;  // entries of one type, no holes
        std::uint16_t id;
    };
    static constexpr std::uint16_t cHoleRunId = 0xFFFF;  // Hole()'s: no type's
    /// What stands where a component left.
    static Component& Hole();
    static std::uint64_t Key(const Component& c) { return (c.mObject->mSceneOrder << 20) | c.mIndexOnObject; }
    static bool InPhase(const Component& c, int phase) {
        return c.IsLive() && !(c.mSkipPhases & (1u << phase));
    }

    void Update(const World& world);
    void Rebuild(const World& world);
    void FindStretches(int phase);
    void Apply(Component& c);
    /// Index of the entry with `key` in the phase's lists, or -1.
    std::ptrdiff_t Find(int phase, std::uint64_t key) const;
    /// Leaves a hole (keeping its key) where `c` stands in the phase's list.
    void Vacate(int phase, std::uint64_t key, const Component& c);

    // Per phase, the entries (Hole() for a hole); their keys (scene order of the object, then the
    // component's place on it), kept apart and sorted so a pass reads nothing but the pointers; and
    // each entry's run id (cHoleRunId for a hole).
    std::vector<Component*> mLists[3];
    std::vector<std::uint64_t> mKeys[3];
    std::vector<std::uint16_t> mRunIds[3];
    std::vector<Stretch> mStretches[3];
    bool mStretchesStale[3] = {true, true, true};  // the list changed since they were found
    std::size_t mHoles[3] = {0, 0, 0};
    std::vector<Component*> mPending;  // touched since the lists were last brought up to date
    bool mSceneOrderDirty = true;      // renumber and rebuild before the next pass
    bool mChanged = true;              // something changed since the lists were last brought up to date
    std::uint64_t mNextSceneOrder = 0;
};

}  // namespace fd
