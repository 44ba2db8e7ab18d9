// The frame loop and the bookkeeping behind objects, deferred work and scene changes.
#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "engine/core/SceneFile.h"

namespace fd {

World::World() : mLog(&mTrace) {}

World::~World() {
    // Sequences first: their frames may hold Refs into objects.
    for (auto& s : mSequences)
        if (s.handle) s.handle.destroy();
    mSequences.clear();
    mOwned.clear();
}

// ------------------------------------------------------------------ objects

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *object;
    mOwned.emplace(&o, std::move(object));
    o.mLive = true;
    if (parent) {
        o.mTransform.mParent = parent;
        parent->mChildren.push_back(&o.mTransform);
        MarkSceneOrderChanged();
    } else {
        // A new last root comes last in scene order: it needs a number, not a renumbering.
        mRoots.push_back(&o);
        o.mSceneOrder = ++mNextSceneOrder;
    }
    o.RefreshActive(parent ? parent->Object().ActiveInHierarchy() : true);
    return o;
}

void World::TakeMovedWatched(std::vector<Transform*>& out) {
    out.clear();
    out.swap(mMovedWatched);
    for (Transform* t : out) t->mListedMoved = false;
}

void World::UnlistMovedWatched(Transform& t) {
    std::erase(mMovedWatched, &t);
    t.mListedMoved = false;
}

void World::Destroy(SceneObject& object, float delaySeconds) {
    if (object.IsDestroyed()) return;
    mRemovals.push_back({mTime.time + std::max(0.0f, delaySeconds), Ref<SceneObject>(object)});
}

void World::DontDestroyOnLoad(SceneObject& object) {
    if (object.GetTransform().Parent()) object.GetTransform().SetParent(nullptr);
    object.mSurvives = true;
}

void World::AddRoot(SceneObject& o) {
    if (o.mLive) mRoots.push_back(&o);
}

void World::RemoveRoot(SceneObject& o) {
    mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), &o), mRoots.end());
}

void World::OnHierarchyChanged(SceneObject& o) {
    MarkSceneOrderChanged();
    const Transform* parent = o.GetTransform().Parent();
    o.RefreshActive(parent ? parent->Object().ActiveInHierarchy() : true);
}

void World::OnComponentAttached(SceneObject&, Component& c) {
    MarkPhaseChange(c);
    Activate(c);
}

void World::Activate(Component& c) {
    const SceneObject& o = *c.mObject;
    if (!o.mActiveInHierarchy) return;
    if (!c.mAwoken) {
        c.mAwoken = true;
        Guard(c, "Awake", [&] { c.Awake(); });
    }
    if (c.mEnabled && !c.mEnableNotified && o.mActiveInHierarchy) NotifyEnabled(c);
}

void World::ActivateComponents(SceneObject& o) {
    std::vector<Component*> components;
    components.reserve(o.mComponents.size());
    for (auto& c : o.mComponents) components.push_back(c.get());
    for (Component* c : components) {
        if (!o.mActiveInHierarchy) return;  // a callback deactivated it again
        Activate(*c);
    }
}

void World::NotifyEnabled(Component& c) {
    MarkPhaseChange(c);
    c.mEnableNotified = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    if (!c.mStarted && !c.mStartQueued) {
        c.mStartQueued = true;
        mStartQueue.emplace_back(c);
    }
}

void World::NotifyDisabled(Component& c) {
    MarkPhaseChange(c);
    c.mEnableNotified = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::NotifyDeactivated(SceneObject& o) {
    for (auto& c : o.mComponents) StopSequences(*c);
}

void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        visit(o);
        for (Transform* child : o.GetTransform().Children()) walk(child->Object());
    };
    const std::vector<SceneObject*> roots = mRoots;
    for (SceneObject* r : roots) walk(*r);
}

SceneObject* World::Find(std::string_view pathOrName) const {
    if (pathOrName.empty()) return nullptr;
    const size_t slash = pathOrName.find('/');
    const std::string_view first = pathOrName.substr(0, slash);
    if (slash != std::string_view::npos) {
        for (SceneObject* r : mRoots)
            if (r->Name() == first)
                if (Transform* t = r->GetTransform().Find(pathOrName.substr(slash + 1))) return &t->Object();
        return nullptr;
    }
    const auto all = FindAllNamed(pathOrName);
    return all.size() == 1 ? all.front() : nullptr;
}

std::vector<SceneObject*> World::FindAllNamed(std::string_view name) const {
    std::vector<SceneObject*> out;
    ForEachObject([&](SceneObject& o) {
        if (o.Name() == name) out.push_back(&o);
    });
    return out;
}

SettingsStore& World::Store() const {
    if (!mStore) throw std::logic_error("no settings store was given to the world");
    return *mStore;
}

void World::SetTimeScale(float scale) {
    mTime.timeScale = std::max(0.0f, scale);
    if (mTrace.Wants("timescale")) mTrace.Emit("timescale", {{"value", mTime.timeScale}});
}

void World::RequestQuit() {
    if (!mQuitRequested && mTrace.Wants("quit")) mTrace.Emit("quit", nlohmann::json::object());
    mQuitRequested = true;
}

void World::OpenURL(const std::string& url) {
    if (mTrace.Wants("url")) mTrace.Emit("url", {{"url", url}});
    if (mUrlHandler) mUrlHandler(url);
}

void World::ReportFault(Component& c, std::string_view callback, std::string_view cause) {
    mLog.Error(c.Object().Path() + " " + c.Type().Name() + "." + std::string(callback) + ": " +
               std::string(cause));
}

// ------------------------------------------------------------------ the frame

void World::Tick(float dt) {
    mRunning = true;
    ++mTime.frameCount;

    // 1. Time. Everything below in this frame sees the same clock.
    Mark(TickMark::Time);
    mTime.unscaledDeltaTime = dt;
    mTime.deltaTime = dt * mTime.timeScale;
    mTime.time += mTime.deltaTime;
    mTime.unscaledTime += dt;
    mTrace.SetClock(mTime.time, mTime.frameCount);

    // 2. Starts before input, so a component enabled last frame is ready for this frame's clicks.
    Mark(TickMark::StartsAndInput);
    StartPending();
    mInput.BeginFrame();
    for (auto& action : std::exchange(mQueuedInput, {})) action();

    // 3. Physics at a fixed rate, from game time: nothing steps while the time scale is 0.
    Mark(TickMark::Physics);
    FixedSteps();

    // 4. Update, then systems that follow what Update decided (navigation agents).
    Mark(TickMark::Update);
    RunPhase(Phase::Update);
    for (auto& s : mSystems) s->FrameUpdate(*this, mTime.deltaTime);

    // 5. Deferred work: runs by name, then sequences, each in due order.
    Mark(TickMark::Deferred);
    RunDueRuns();
    RunDueSequences();

    // 6. LateUpdate: cameras that follow see this frame's final poses.
    Mark(TickMark::Late);
    RunPhase(Phase::Late);

    // 7. Removals last, so everything above ran on objects that were alive all frame; then the
    //    scene change, which drops the rest.
    Mark(TickMark::EndOfFrame);
    RemoveDue();
    ApplySceneChange();
    for (auto& s : mSystems) s->EndOfFrame(*this);
    mRunning = false;
    Mark(TickMark::FrameDone);
}

void World::StartPending() {
    for (auto& ref : std::exchange(mStartQueue, {})) {
        Component* c = ref.Get();
        if (!c) continue;
        c->mStartQueued = false;
        if (c->mStarted || !c->IsActiveAndEnabled()) continue;  // enabled again later re-queues it
        c->mStarted = true;
        MarkPhaseChange(*c);
        Guard(*c, "Start", [&] { c->Start(); });
    }
}

void World::FixedSteps() {
    mFixedAccumulator += mTime.deltaTime;
    const double step = mTime.fixedDeltaTime;
    while (mFixedAccumulator + Time::cEpsilon >= step) {
        mFixedAccumulator -= step;
        const float frameDelta = mTime.deltaTime;
        mTime.deltaTime = mTime.fixedDeltaTime;
        mTime.inFixedStep = true;
        RunPhase(Phase::Fixed);
        for (auto& s : mSystems) s->PhysicsStep(*this, mTime.fixedDeltaTime);
        mTime.inFixedStep = false;
        mTime.deltaTime = frameDelta;
    }
    if (mFixedAccumulator < 0.0) mFixedAccumulator = 0.0;
}

void World::MarkPhaseChange(Component& c) {
    mPhaseChanged = true;
    if (mSceneOrderDirty || c.mPhasePending) return;  // a rebuild is due anyway, or it is queued
    c.mPhasePending = true;
    mPhasePending.push_back(&c);
}

void World::MarkSceneOrderChanged() {
    mPhaseChanged = true;
    if (mSceneOrderDirty) return;
    mSceneOrderDirty = true;
    // The rebuild reads every component afresh; the queue is dropped now, while all it holds is alive.
    for (Component* c : mPhasePending) c->mPhasePending = false;
    mPhasePending.clear();
}

void World::UpdatePhaseLists() {
    if (mSceneOrderDirty) {
        RebuildPhaseLists();
    } else {
        for (Component* c : mPhasePending) {
            c->mPhasePending = false;
            ApplyPhaseChange(*c);
        }
        mPhasePending.clear();
        for (int phase = 0; phase < 3; ++phase) {
            if (mPhaseHoles[phase] < 64 || 2 * mPhaseHoles[phase] < mPhaseLists[phase].size()) continue;
            auto& list = mPhaseLists[phase];
            auto& keys = mPhaseKeys[phase];
            auto& ids = mPhaseRunIds[phase];
            const Component* const hole = &PhaseHole();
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
            mPhaseStretchesStale[phase] = true;
            mPhaseHoles[phase] = 0;
        }
    }
    mPhaseChanged = false;
}

void World::RebuildPhaseLists() {
    for (auto& list : mPhaseLists) list.clear();
    for (auto& keys : mPhaseKeys) keys.clear();
    for (auto& ids : mPhaseRunIds) ids.clear();
    for (bool& stale : mPhaseStretchesStale) stale = true;
    for (auto& holes : mPhaseHoles) holes = 0;
    std::uint64_t order = 0;
    ForEachObject([&](SceneObject& o) {
        o.mSceneOrder = ++order;
        for (auto& c : o.mComponents) {
            c->mInPhases = 0;
            for (int phase = 0; phase < 3; ++phase) {
                if (!InPhase(*c, phase)) continue;
                mPhaseLists[phase].push_back(c.get());
                mPhaseKeys[phase].push_back(PhaseKey(*c));
                mPhaseRunIds[phase].push_back(c->mRunId);
                c->mInPhases |= static_cast<std::uint8_t>(1u << phase);
            }
        }
    });
    mNextSceneOrder = order;
    mSceneOrderDirty = false;
}

std::ptrdiff_t World::FindPhaseEntry(int phase, std::uint64_t key) const {
    const auto& keys = mPhaseKeys[phase];
    auto at = std::lower_bound(keys.begin(), keys.end(), key);
    return at != keys.end() && *at == key ? at - keys.begin() : -1;
}

void World::ApplyPhaseChange(Component& c) {
    const std::uint64_t key = PhaseKey(c);
    for (int phase = 0; phase < 3; ++phase) {
        const auto bit = static_cast<std::uint8_t>(1u << phase);
        const bool want = InPhase(c, phase);
        if (want == ((c.mInPhases & bit) != 0)) continue;
        if (want) {
            auto& list = mPhaseLists[phase];
            const std::ptrdiff_t at = FindPhaseEntry(phase, key);
            // Keys are never given to another component before a rebuild, so a hole with this key
            // is this component's own place.
            if (at >= 0) {
                list[static_cast<std::size_t>(at)] = &c;
                mPhaseRunIds[phase][static_cast<std::size_t>(at)] = c.mRunId;
                mPhaseStretchesStale[phase] = true;
                --mPhaseHoles[phase];
            } else {
                auto& keys = mPhaseKeys[phase];
                auto& ids = mPhaseRunIds[phase];
                const auto pos = std::lower_bound(keys.begin(), keys.end(), key) - keys.begin();
                keys.insert(keys.begin() + pos, key);
                list.insert(list.begin() + pos, &c);
                ids.insert(ids.begin() + pos, c.mRunId);
                mPhaseStretchesStale[phase] = true;
            }
            c.mInPhases |= bit;
        } else {
            VacatePhaseEntry(phase, key, c);
            c.mInPhases &= static_cast<std::uint8_t>(~bit);
        }
    }
}

void World::DropFromPhaseLists(Component& c) {
    if (c.mInPhases == 0) return;
    const std::uint64_t key = PhaseKey(c);
    for (int phase = 0; phase < 3; ++phase)
        if (c.mInPhases & (1u << phase)) VacatePhaseEntry(phase, key, c);
    c.mInPhases = 0;
}

void World::VacatePhaseEntry(int phase, std::uint64_t key, const Component& c) {
    auto& list = mPhaseLists[phase];
    const std::ptrdiff_t at = FindPhaseEntry(phase, key);
    if (at >= 0 && list[static_cast<std::size_t>(at)] == &c) {
        list[static_cast<std::size_t>(at)] = &PhaseHole();
        mPhaseRunIds[phase][static_cast<std::size_t>(at)] = cHoleRunId;
        mPhaseStretchesStale[phase] = true;
        ++mPhaseHoles[phase];
        mPhaseChanged = true;  // a pass that saw this entry's stretch before it went checks each entry
    }
}

std::vector<Component*> World::PhaseOrder(Phase phase) {
    UpdatePhaseLists();
    const Component* const hole = &PhaseHole();
    std::vector<Component*> out;
    for (Component* c : mPhaseLists[static_cast<int>(phase)])
        if (c != hole) out.push_back(c);
    return out;
}

std::vector<Component*> World::PhaseOrderFromScratch(Phase phase) const {
    std::vector<Component*> out;
    ForEachObject([&](SceneObject& o) {
        for (auto& c : o.mComponents)
            if (InPhase(*c, static_cast<int>(phase))) out.push_back(c.get());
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

void World::RunPhase(Phase phase) {
    // The lists change only here, between passes: components that come alive during a pass wait for
    // the next one, and removals happen at the end of the frame, so every pointer stays valid.
    // A change during the pass (a callback disabling another component) makes each entry checked.
    // Each stretch of one type is called by that type's own loop; the stretches are found in the list
    // of run ids beside the entries, without reading the components.
    UpdatePhaseLists();
    const int index = static_cast<int>(phase);
    if (mPhaseStretchesStale[index]) FindStretches(index);
    Component* const* const entries = mPhaseLists[index].data();
    const PhasePass pass{this, &mPhaseChanged};
    for (const PhaseStretch& s : mPhaseStretches[index]) PhaseRunsOf(s.id).run[index](entries, s.begin, s.end, pass);
}

void World::FindStretches(int phase) {
    // The stretches of one type, holes left out; found again only after the list changed.
    auto& stretches = mPhaseStretches[phase];
    stretches.clear();
    const std::uint16_t* const ids = mPhaseRunIds[phase].data();
    const std::size_t n = mPhaseRunIds[phase].size();
    for (std::size_t i = 0; i < n;) {
        const std::size_t end = StretchEnd(ids, i, n);
        if (ids[i] != cHoleRunId) stretches.push_back({i, end, ids[i]});
        i = end;
    }
    mPhaseStretchesStale[phase] = false;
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

Component& World::PhaseHole() {
    static Component* const hole = [] {
        Component* h = new PhaseHoleMarker;  // never freed: lists of static worlds may hold it
        h->mRunId = cHoleRunId;
        return h;
    }();
    return *hole;
}

void ReportCallbackFault(World& world, Component& c, std::string_view callback, std::string_view cause) {
    world.ReportFault(c, callback, cause);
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

// ------------------------------------------------------------------ deferred work

void World::ScheduleRun(Component& owner, const OpInfo& op, double delay) {
    mRuns.push_back({mTime.time + std::max(0.0, delay), NextOrder(), Ref<Component>(owner), &op});
    std::push_heap(mRuns.begin(), mRuns.end(), RunLater{});
}

void World::CancelRuns(Component& owner) {
    std::erase_if(mRuns, [&](const PendingRun& r) { return r.owner.Get() == &owner; });
    std::make_heap(mRuns.begin(), mRuns.end(), RunLater{});
}

void World::RunDueRuns() {
    std::vector<PendingRun> due;
    while (!mRuns.empty() && mRuns.front().due <= mTime.time + Time::cEpsilon) {
        std::pop_heap(mRuns.begin(), mRuns.end(), RunLater{});
        due.push_back(std::move(mRuns.back()));
        mRuns.pop_back();
    }
    for (auto& r : due) {
        Component* c = r.owner.Get();
        if (!c) continue;  // its object was removed
        Guard(*c, r.op->name.c_str(), [&] { r.op->call(*c, 0); });
    }
}

void World::StartSequence(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return;
    h.promise().world = this;
    mSequences.push_back({h, Ref<Component>(owner)});
    RunningSequence copy = mSequences.back();
    if (!ResumeSequence(copy)) {
        auto it = std::find_if(mSequences.begin(), mSequences.end(), [&](auto& s) { return s.handle == h; });
        if (it != mSequences.end()) mSequences.erase(it);
        h.destroy();
    }
}

bool World::ResumeSequence(RunningSequence& s) {
    Component* owner = s.owner.Get();
    if (!owner || !owner->Object().ActiveInHierarchy()) return false;
    bool ok = Guard(*owner, "sequence", [&] {
        s.handle.resume();
        if (auto err = s.handle.promise().error) {
            s.handle.promise().error = nullptr;
            std::rethrow_exception(err);
        }
    });
    return ok && !s.handle.done();
}

void World::StopSequences(Component& owner) {
    for (auto& s : mSequences)
        if (s.owner.Get() == &owner) s.owner = nullptr;  // freed by the next sweep, never resumed
}

void World::RunDueSequences() {
    std::vector<RunningSequence> due;
    for (auto& s : mSequences) {
        const auto& p = s.handle.promise();
        if (s.owner && p.resumeAt <= mTime.time + Time::cEpsilon && mTime.frameCount >= p.minFrame)
            due.push_back(s);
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

// ------------------------------------------------------------------ removal

void World::RemoveDue() {
    std::vector<Ref<SceneObject>> now;
    auto it = std::partition(mRemovals.begin(), mRemovals.end(), [&](const PendingRemoval& r) {
        return r.due > mTime.time + Time::cEpsilon && r.object;
    });
    for (auto i = it; i != mRemovals.end(); ++i)
        if (i->object) now.push_back(i->object);
    mRemovals.erase(it, mRemovals.end());
    for (auto& ref : now)
        if (SceneObject* o = ref.Get()) {
            if (mTrace.Wants("destroy")) mTrace.Emit("destroy", {{"obj", o->Path()}});
            DestroyNow(*o);
        }
}

void World::DestroyNow(SceneObject& o) {
    if (o.IsDestroyed()) return;
    // One walk, parents before children: each object's components are disabled and told OnDestroy,
    // then its children are read (after the callbacks, so a child made by an OnDestroy goes too).
    std::vector<SceneObject*> doomed;
    std::function<void(SceneObject&)> walk = [&](SceneObject& x) {
        x.mDestroyQueued = true;
        doomed.push_back(&x);
        for (auto& c : x.mComponents)
            if (c->mEnableNotified) NotifyDisabled(*c);
        for (auto& c : x.mComponents)
            if (c->mAwoken) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        const std::vector<Transform*> children = x.GetTransform().Children();
        for (Transform* child : children) walk(child->Object());
    };
    walk(o);
    if (o.GetTransform().Parent())
        o.GetTransform().DetachFromParent();
    else
        RemoveRoot(o);
    // What goes is the subtree as the callbacks left it: an object a callback moved out of it stays,
    // and one a callback put into it (never walked) is picked up from its new parent. One put into it is
    // switched off before it goes (so what an engine component holds for it, a body or an agent, goes with
    // it), but is not told OnDestroy.
    std::vector<SceneObject*> released;
    const size_t walked = doomed.size();
    for (size_t i = 0; i < doomed.size(); ++i) {
        SceneObject& x = *doomed[i];
        if (&x != &o && !x.GetTransform().IsChildOf(o.GetTransform())) {
            x.mDestroyQueued = false;
            continue;
        }
        if (i >= walked)
            for (auto& c : x.mComponents)
                if (c->mEnableNotified) NotifyDisabled(*c);
        x.mLife->alive = false;  // its components' too: they share it
        if (!mSceneOrderDirty)
            for (auto& c : x.mComponents) DropFromPhaseLists(*c);
        released.push_back(&x);
        for (Transform* child : x.GetTransform().Children())
            if (!child->Object().mDestroyQueued) {
                child->Object().mDestroyQueued = true;
                doomed.push_back(&child->Object());
            }
    }
    // Queued components of the released objects go from the queue before their memory does.
    std::erase_if(mPhasePending, [](Component* c) {
        if (c->Life()->alive) return false;
        c->mPhasePending = false;
        return true;
    });
    for (SceneObject* x : released) mOwned.erase(x);
    mPhaseChanged = true;
}

// ------------------------------------------------------------------ scenes

std::filesystem::path World::ScenePath(std::string_view name) const {
    return mSceneDir / (std::string(name) + ".scene.json");
}

void World::LoadScene(std::string name) {
    mRequestedScene = std::move(name);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    if (std::string err = CheckSceneName(name); !err.empty()) {
        mLog.Error("cannot load scene '" + name + "': " + err);
        op->failed = true;
        op->error = err;
        return op;
    }
    auto builder = std::make_unique<SceneBuilder>(*this, ScenePath(name));
    if (auto err = builder->Parse(); !err.empty()) {
        mLog.Error("cannot load scene '" + name + "': " + err);
        op->failed = true;
        op->error = err;
        return op;
    }
    mAsyncBuilder = std::move(builder);
    mAsyncOp = op;
    return op;
}

std::string World::LoadSceneNow(std::string_view name) {
    if (std::string err = CheckSceneName(name); !err.empty()) return err;
    if (mRunning && !mApplyingSceneChange) {
        // Inside a frame the objects being iterated must not go away: wait for the frame's end.
        LoadScene(std::string(name));
        return {};
    }
    return LoadSceneFile(ScenePath(name), std::string(name));
}

std::string World::LoadSceneFile(const std::filesystem::path& file, std::string sceneName) {
    Mark(TickMark::SceneLoadBegin);
    std::string error = BuildScene(file, std::move(sceneName));
    Mark(TickMark::SceneLoadEnd);
    return error;
}

std::string World::BuildScene(const std::filesystem::path& file, std::string sceneName) {
    SceneBuilder builder(*this, file);
    if (auto err = builder.Parse(); !err.empty()) return err;
    builder.Step(1 << 30);
    if (!builder.Error().empty()) return builder.Error();
    UnloadScene();
    CommitScene(builder, sceneName);
    return {};
}

void World::ApplySceneChange() {
    if (mAsyncBuilder) {
        mAsyncBuilder->Step(mAsyncBudget);
        if (!mAsyncBuilder->Error().empty()) {
            mLog.Error("cannot load scene '" + mAsyncOp->scene + "': " + mAsyncBuilder->Error());
            mAsyncOp->failed = true;
            mAsyncOp->error = mAsyncBuilder->Error();
            mAsyncBuilder.reset();
            mAsyncOp.reset();
        } else if (mAsyncBuilder->Done() && mRequestedScene.empty()) {
            auto builder = std::move(mAsyncBuilder);
            auto op = std::move(mAsyncOp);
            UnloadScene();
            CommitScene(*builder, op->scene);
            op->progress = 1.0f;
            op->isDone = true;
            return;
        } else {
            // The last tenth is the switch itself.
            mAsyncOp->progress = 0.9f * mAsyncBuilder->Progress();
        }
    }
    if (mRequestedScene.empty()) return;
    const std::string name = std::exchange(mRequestedScene, {});
    if (mAsyncOp) {
        mAsyncOp->failed = true;
        mAsyncOp->error = "replaced by a load of '" + name + "'";
        mAsyncBuilder.reset();
        mAsyncOp.reset();
    }
    mApplyingSceneChange = true;
    if (auto err = LoadSceneNow(name); !err.empty()) mLog.Error("cannot load scene '" + name + "': " + err);
    mApplyingSceneChange = false;
}

void World::UnloadScene() {
    const std::vector<SceneObject*> roots = mRoots;
    for (SceneObject* r : roots)
        if (!r->mSurvives) DestroyNow(*r);
    // Removals and runs of destroyed objects fall away on their own (their Refs are absent).
    mRemovals.erase(std::remove_if(mRemovals.begin(), mRemovals.end(), [](auto& r) { return !r.object; }),
                    mRemovals.end());
}

void World::CommitScene(SceneBuilder& builder, const std::string& name) {
    const std::vector<SceneObject*> order = builder.ObjectsInOrder();
    const std::vector<SceneObject*> roots = builder.Roots();
    for (auto& owned : builder.TakeObjects()) {
        owned->mLive = true;
        SceneObject* raw = owned.get();
        mOwned.emplace(raw, std::move(owned));
    }
    for (SceneObject* r : roots) mRoots.push_back(r);
    mSceneName = name;
    MarkSceneOrderChanged();
    // Active flags first for the whole scene, then Awake in file order: no object wakes before
    // the scene is complete.
    std::function<void(SceneObject&, bool)> settle = [&](SceneObject& o, bool parentActive) {
        o.mActiveInHierarchy = parentActive && o.mActiveSelf;
        for (Transform* child : o.GetTransform().Children()) settle(child->Object(), o.mActiveInHierarchy);
    };
    for (SceneObject* r : roots) settle(*r, true);
    const std::vector<Ref<SceneObject>> refs(order.begin(), order.end());
    for (const auto& ref : refs)
        if (SceneObject* o = ref.Get()) ActivateComponents(*o);
    if (mTrace.Wants("scene")) mTrace.Emit("scene", {{"name", name}});
    for (auto& s : mSystems) s->SceneLoaded(*this);
}

}  // namespace fd
