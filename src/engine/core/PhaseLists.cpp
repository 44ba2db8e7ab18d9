// The frame passes' lists and their upkeep, and the table of each type's run loops.
#include "engine/core/PhaseLists.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

#include "engine/base/Assert.h"
#include "engine/core/World.h"

namespace fd {

void PhaseLists::MarkSceneOrderChanged() {
    mChanged = true;
    if (mSceneOrderDirty) return;
    mSceneOrderDirty = true;
    // The rebuild reads every component afresh; the queue is dropped now, while all it holds is alive.
    for (Component* c : mPending) c->mPhasePending = false;
    mPending.clear();
}

void PhaseLists::Update(const World& world) {
    if (mSceneOrderDirty) {
        Rebuild(world);
    } else {
        for (Component* c : mPending) {
            c->mPhasePending = false;
            Apply(*c);
        }
        mPending.clear();
        for (int phase = 0; phase < 3; ++phase) {
            if (mHoles[phase] < 64 || 2 * mHoles[phase] < mLists[phase].size()) continue;
            auto& list = mLists[phase];
            auto& keys = mKeys[phase];
            auto& ids = mRunIds[phase];
            const Component* const hole = &Hole();
            std::size_t kept = 0;
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i] == hole) continue;
                list[kept] = list[i];
                keys[kept] = keys[i];
                ids[kept] = ids[i];
                ++kept;
            }
            list.resize(kept);
            keys.resize(kept);
            ids.resize(kept);
            mStretchesStale[phase] = true;
            mHoles[phase] = 0;
        }
    }
    mChanged = false;
}

void PhaseLists::Rebuild(const World& world) {
    for (auto& list : mLists) list.clear();
    for (auto& keys : mKeys) keys.clear();
    for (auto& ids : mRunIds) ids.clear();
    for (bool& stale : mStretchesStale) stale = true;
    for (auto& holes : mHoles) holes = 0;
    std::uint64_t order = 0;
    world.ForEachObject([&](SceneObject& o) {
        o.mSceneOrder = ++order;
        for (auto& c : o.mComponents) {
            c->mInPhases = 0;
            for (int phase = 0; phase < 3; ++phase) {
                if (!InPhase(*c, phase)) continue;
                mLists[phase].push_back(c.get());
                mKeys[phase].push_back(Key(*c));
                mRunIds[phase].push_back(c->mRunId);
                c->mInPhases |= static_cast<std::uint8_t>(1u << phase);
            }
        }
    });
    mNextSceneOrder = order;
    mSceneOrderDirty = false;
}

std::ptrdiff_t PhaseLists::Find(int phase, std::uint64_t key) const {
    const auto& keys = mKeys[phase];
    auto at = std::lower_bound(keys.begin(), keys.end(), key);
    return at != keys.end() && *at == key ? at - keys.begin() : -1;
}

void PhaseLists::Apply(Component& c) {
    const std::uint64_t key = Key(c);
    for (int phase = 0; phase < 3; ++phase) {
        const auto bit = static_cast<std::uint8_t>(1u << phase);
        const bool want = InPhase(c, phase);
        if (want == ((c.mInPhases & bit) != 0)) continue;
        if (want) {
            auto& list = mLists[phase];
            const std::ptrdiff_t at = Find(phase, key);
            // Keys are never given to another component before a rebuild, so a hole with this key
            // is this component's own place.
            if (at >= 0) {
                FD_ASSERT(list[static_cast<std::size_t>(at)] == &Hole(),
                          "a phase-list key held by two components");
                list[static_cast<std::size_t>(at)] = &c;
                mRunIds[phase][static_cast<std::size_t>(at)] = c.mRunId;
                mStretchesStale[phase] = true;
                --mHoles[phase];
            } else {
                auto& keys = mKeys[phase];
                auto& ids = mRunIds[phase];
                const auto pos = std::lower_bound(keys.begin(), keys.end(), key) - keys.begin();
                keys.insert(keys.begin() + pos, key);
                list.insert(list.begin() + pos, &c);
                ids.insert(ids.begin() + pos, c.mRunId);
                mStretchesStale[phase] = true;
            }
            c.mInPhases |= bit;
        } else {
            Vacate(phase, key, c);
            c.mInPhases &= static_cast<std::uint8_t>(~bit);
        }
    }
}

void PhaseLists::Drop(Component& c) {
    if (mSceneOrderDirty || c.mInPhases == 0) return;  // a rebuild reads every component afresh
    const std::uint64_t key = Key(c);
    for (int phase = 0; phase < 3; ++phase)
        if (c.mInPhases & (1u << phase)) Vacate(phase, key, c);
    c.mInPhases = 0;
}

void PhaseLists::Vacate(int phase, std::uint64_t key, const Component& c) {
    auto& list = mLists[phase];
    const std::ptrdiff_t at = Find(phase, key);
    if (at >= 0 && list[static_cast<std::size_t>(at)] == &c) {
        list[static_cast<std::size_t>(at)] = &Hole();
        mRunIds[phase][static_cast<std::size_t>(at)] = cHoleRunId;
        mStretchesStale[phase] = true;
        ++mHoles[phase];
        mChanged = true;  // a pass that saw this entry's stretch before it went checks each entry
    }
}

std::vector<Component*> PhaseLists::Order(int phase, const World& world) {
    Update(world);
    const Component* const hole = &Hole();
    std::vector<Component*> out;
    for (Component* c : mLists[phase])
        if (c != hole) out.push_back(c);
    return out;
}

std::vector<Component*> PhaseLists::OrderFromScratch(int phase, const World& world) {
    std::vector<Component*> out;
    world.ForEachObject([&](SceneObject& o) {
        for (auto& c : o.mComponents)
            if (InPhase(*c, phase)) out.push_back(c.get());
    });
    return out;
}

namespace {
/// The first index after `at` whose run id is not the one at `at` (or `n`): four ids at a time.
std::size_t StretchEnd(const std::uint16_t* ids, std::size_t at, std::size_t n) {
    const std::uint16_t id = ids[at];
    const std::uint64_t lanes = 0x0001000100010001ull * id;
    std::size_t i = at + 1;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t word;
        std::memcpy(&word, ids + i, sizeof word);
        if (const std::uint64_t differ = word ^ lanes) {
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                       : std::countl_zero(differ);
            return i + static_cast<std::size_t>(bit / 16);
        }
    }
    while (i < n && ids[i] == id) ++i;
    return i;
}
}  // namespace

void PhaseLists::Run(int phase, World& world) {
    // The lists change only here, between passes: components that come alive during a pass wait for
    // the next one, and removals happen at the end of the frame, so every pointer stays valid.
    // A change during the pass (a callback disabling another component) makes each entry checked.
    // Each stretch of one type is called by that type's own loop; the stretches are found in the list
    // of run ids beside the entries, without reading the components.
    Update(world);
    if (mStretchesStale[phase]) FindStretches(phase);
    Component* const* const entries = mLists[phase].data();
    const PhasePass pass{&world, &mChanged};
    for (const Stretch& s : mStretches[phase]) PhaseRunsOf(s.id).run[phase](entries, s.begin, s.end, pass);
}

void PhaseLists::FindStretches(int phase) {
    // The stretches of one type, holes left out; found again only after the list changed.
    auto& stretches = mStretches[phase];
    stretches.clear();
    const std::uint16_t* const ids = mRunIds[phase].data();
    const std::size_t n = mRunIds[phase].size();
    for (std::size_t i = 0; i < n;) {
        const std::size_t end = StretchEnd(ids, i, n);
        if (ids[i] != cHoleRunId) stretches.push_back({i, end, ids[i]});
        i = end;
    }
    mStretchesStale[phase] = false;
}

namespace {
/// What stands in a phase list where a component left: its run id is no type's, so every stretch
/// ends at it, and nothing of it is ever called.
class PhaseHoleMarker final : public Component {
public:
    const TypeInfoBase& Type() const override {
        static const TypeInfo<PhaseHoleMarker> type("PhaseHole");
        return type;
    }
};
}  // namespace

Component& PhaseLists::Hole() {
    static Component* const hole = [] {
        Component* h = new PhaseHoleMarker;  // never freed: lists of static worlds may hold it
        h->mRunId = cHoleRunId;
        return h;
    }();
    return *hole;
}

void PhaseLists::ForgetReleased() {
    std::erase_if(mPending, [](Component* c) {
        if (c->Life()->alive) return false;
        c->mPhasePending = false;
        return true;
    });
    mChanged = true;
}

namespace {

constexpr std::size_t cMaxRunTypes = 4096;

struct PhaseRunTable {
    std::mutex mutex;
    std::size_t count = 1;
    // Id 0: the loops through virtual calls, for any type.
    PhaseRuns runs[cMaxRunTypes] = {
        {{&RunPhaseOf<Component, 0>, &RunPhaseOf<Component, 1>, &RunPhaseOf<Component, 2>}}};
};

/// The table is the process's: its entries are code, the run loops of each C++ type, registered once
/// per type and never changed, the same for every world (a world's own table would hold the same).
PhaseRunTable& RunTable() {
    static PhaseRunTable* table = new PhaseRunTable;  // never destroyed: statics may run passes late
    return *table;
}

}  // namespace

const PhaseRuns& PhaseRunsOf(std::uint16_t id) {
    return RunTable().runs[id];
}

std::uint16_t RegisterPhaseRuns(const PhaseRuns& runs) {
    PhaseRunTable& table = RunTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (table.count == cMaxRunTypes) return 0;
    table.runs[table.count] = runs;
    return static_cast<std::uint16_t>(table.count++);
}

}  // namespace fd
