// The frame loop and the bookkeeping behind objects, deferred work and scene changes.
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Assert.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneFile.h"

namespace fd {

// ------------------------------------------------------------------ the current world

namespace {
thread_local World* tRunning = nullptr;  // innermost world inside its frame or a scene load
thread_local World* tLast = nullptr;     // the world that ran or was made last, while it lives
}  // namespace

/// Makes the world current for the span of a frame or a load; nested spans (a world run from inside
/// another's callback) give the outer one back.
class World::RunningScope {
public:
    explicit RunningScope(World& world) : mPrevious(tRunning) {
        tRunning = &world;
        tLast = &world;
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
    ~RunningScope() { tRunning = mPrevious; }

private:
    World* mPrevious;
};

World& CurrentWorld() {
    if (tRunning) return *tRunning;
    if (tLast) return *tLast;
    throw std::logic_error("no world is running or alive to answer for a world-local value");
}

std::shared_ptr<void>& WorldLocalSlot(World& world, const void* key) {
    return world.mLocals[key];
}

World::World() : mLog(&mTrace) {
    static const TypeRegistry noTypes;
    mTypes = &noTypes;
    tLast = this;
}

World::~World() {
    FD_ASSERT(!mRunning, "a world destroyed inside its own frame");
    if (tLast == this) tLast = nullptr;
    // Sequences first: their frames may hold Refs into objects.
    mScheduler.DestroySequences();
    mOwned.clear();
}

// ------------------------------------------------------------------ objects

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& o = *object;
    mOwned.emplace(&o, std::move(object));
    o.mLive = true;
    NoteStructureChange();
    if (parent) {
        o.mTransform.mParent = parent;
        Transform::Moved();
        parent->mChildren.push_back(&o.mTransform);
        mPhases.MarkSceneOrderChanged();
    } else {
        // A new last root comes last in scene order: it needs a number, not a renumbering.
        mRoots.push_back(&o);
        o.mSceneOrder = mPhases.NextRootOrder();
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
    mScheduler.QueueRemoval(object, mTime.time + std::max(0.0f, delaySeconds));
}

void World::DontDestroyOnLoad(SceneObject& object) {
    if (object.GetTransform().Parent()) object.GetTransform().SetParent(nullptr);
    object.mSurvives = true;
}

void World::AddRoot(SceneObject& o) {
    NoteStructureChange();
    if (o.mLive) mRoots.push_back(&o);
}

void World::RemoveRoot(SceneObject& o) {
    NoteStructureChange();
    mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), &o), mRoots.end());
}

void World::OnHierarchyChanged(SceneObject& o) {
    NoteStructureChange();
    mPhases.MarkSceneOrderChanged();
    const Transform* parent = o.GetTransform().Parent();
    o.RefreshActive(parent ? parent->Object().ActiveInHierarchy() : true);
}

void World::OnComponentAttached(SceneObject&, Component& c) {
    NoteStructureChange();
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
    for (auto& c : o.mComponents) mScheduler.StopSequences(*c);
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
    const RunningScope current(*this);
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
    mPhases.Run(cUpdate, *this);
    for (auto& s : mSystems) s->FrameUpdate(*this, mTime.deltaTime);

    // 5. Deferred work: runs by name, then sequences, each in due order.
    Mark(TickMark::Deferred);
    mScheduler.RunDueRuns(mTime.time);
    mScheduler.RunDueSequences(mTime.time, mTime.frameCount);

    // 6. LateUpdate: cameras that follow see this frame's final poses.
    Mark(TickMark::Late);
    mPhases.Run(cLate, *this);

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
        mPhases.Run(cFixed, *this);
        for (auto& s : mSystems) s->PhysicsStep(*this, mTime.fixedDeltaTime);
        mTime.inFixedStep = false;
        mTime.deltaTime = frameDelta;
    }
    if (mFixedAccumulator < 0.0) mFixedAccumulator = 0.0;
}

std::vector<Component*> World::PhaseOrder(Phase phase) {
    return mPhases.Order(static_cast<int>(phase), *this);
}

std::vector<Component*> World::PhaseOrderFromScratch(Phase phase) const {
    return PhaseLists::OrderFromScratch(static_cast<int>(phase), *this);
}

void World::ScheduleRun(Component& owner, const OpInfo& op, double delay) {
    mScheduler.ScheduleRun(owner, op, mTime.time + std::max(0.0, delay));
}

void ReportCallbackFault(World& world, Component& c, std::string_view callback, std::string_view cause) {
    world.ReportFault(c, callback, cause);
}

// ------------------------------------------------------------------ removal

void World::RemoveDue() {
    for (auto& ref : mScheduler.TakeDueRemovals(mTime.time))
        if (SceneObject* o = ref.Get()) {
            if (mTrace.Wants("destroy")) mTrace.Emit("destroy", {{"obj", o->Path()}});
            DestroyNow(*o);
        }
}

void World::DestroyNow(SceneObject& o) {
    if (o.IsDestroyed()) return;
    NoteStructureChange();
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
        for (auto& c : x.mComponents) mPhases.Drop(*c);
        released.push_back(&x);
        for (Transform* child : x.GetTransform().Children())
            if (!child->Object().mDestroyQueued) {
                child->Object().mDestroyQueued = true;
                doomed.push_back(&child->Object());
            }
    }
    // Queued components of the released objects go from the queue before their memory does.
    NoteStructureChange();
    mPhases.ForgetReleased();
    for (SceneObject* x : released) mOwned.erase(x);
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
    if (const Result<void> named = CheckSceneName(name); !named) {
        mLog.Error("cannot load scene '" + name + "': " + named.Error());
        op->failed = true;
        op->error = named.Error();
        return op;
    }
    auto builder = std::make_unique<SceneBuilder>(*this, ScenePath(name));
    if (auto parsed = builder->Parse(); !parsed.Ok()) {
        mLog.Error("cannot load scene '" + name + "': " + parsed.Error());
        op->failed = true;
        op->error = parsed.Error();
        return op;
    }
    mAsyncBuilder = std::move(builder);
    mAsyncOp = op;
    return op;
}

Result<void> World::LoadSceneNow(std::string_view name) {
    if (Result<void> named = CheckSceneName(name); !named) return named;
    if (mRunning && !mApplyingSceneChange) {
        // Inside a frame the objects being iterated must not go away: wait for the frame's end.
        LoadScene(std::string(name));
        return {};
    }
    return LoadSceneFile(ScenePath(name), std::string(name));
}

Result<void> World::LoadSceneFile(const std::filesystem::path& file, std::string sceneName) {
    Mark(TickMark::SceneLoadBegin);
    Result<void> built = BuildScene(file, std::move(sceneName));
    Mark(TickMark::SceneLoadEnd);
    return built;
}

Result<void> World::BuildScene(const std::filesystem::path& file, std::string sceneName) {
    const RunningScope current(*this);
    SceneBuilder builder(*this, file);
    if (auto parsed = builder.Parse(); !parsed.Ok()) return parsed;
    builder.Step(1 << 30);
    if (!builder.Error().empty()) return Fail(builder.Error());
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
    if (auto loaded = LoadSceneNow(name); !loaded.Ok())
        mLog.Error("cannot load scene '" + name + "': " + loaded.Error());
    mApplyingSceneChange = false;
}

void World::UnloadScene() {
    const std::vector<SceneObject*> roots = mRoots;
    for (SceneObject* r : roots)
        if (!r->mSurvives) DestroyNow(*r);
    // Removals and runs of destroyed objects fall away on their own (their Refs are absent).
    mScheduler.DropRemovalsOfDestroyed();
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
    NoteStructureChange();
    mSceneName = name;
    mPhases.MarkSceneOrderChanged();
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
