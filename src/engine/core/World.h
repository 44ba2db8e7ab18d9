// The world: every live scene object, the frame loop, deferred work and scene changes.
//
// One frame, World::Tick(dt):
//   1. time: unscaled dt, scaled dt, game time advances
//   2. Start for newly enabled components; input edges; queued clicks
//   3. fixed steps of 0.02 s from the accumulated game time: FixedUpdate, physics, contact events
//   4. Update
//   5. scheduled runs that are due, then timed sequences that are due (due-time order, then call order)
//   6. LateUpdate
//   7. removals that are due, then a requested scene change; systems' end of frame (store flush)
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Result.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/PhaseLists.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"
#include "engine/core/TickHook.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/WorldLocal.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"

namespace fd {

class SettingsStore;
class SceneBuilder;
class TypeRegistry;

/// Progress of LoadSceneAsync: `progress` 0..1 follows the objects built; `isDone` once the scene runs.
struct AsyncOperation {
    std::string scene;
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
    std::string error;
};

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // ---- objects
    /// A new active object at the scene root (or under `parent`). Live at once.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Removes the object (and its children) at the end of the frame in which game time reaches
    /// now + `delaySeconds`. Its pending runs and sequences are dropped with it.
    void Destroy(SceneObject& object, float delaySeconds = 0.0f);
    /// Keeps a root object (it is made a root if needed) through scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    const std::vector<SceneObject*>& Roots() const { return mRoots; }
    /// "A/B/C" from a root, or a bare name matched anywhere when it is unique.
    SceneObject* Find(std::string_view pathOrName) const;
    std::vector<SceneObject*> FindAllNamed(std::string_view name) const;
    /// Visits every live object depth first in scene order.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    /// Every active object depth first in scene order; an inactive object's subtree is passed over
    /// whole (all of it is inactive). No copy of the roots: `visit` must not add or remove objects.
    template <class Visit>
    void ForEachActiveObject(Visit&& visit) const {
        for (SceneObject* r : mRoots) VisitActive(*r, visit);
    }
    /// The same walk, with `hidden` also shown the top of each inactive subtree (an inactive object
    /// that is a root or whose parent is active) in its place in scene order; below it nothing is seen.
    template <class Visit, class Hidden>
    void ForEachActiveObject(Visit&& visit, Hidden&& hidden) const {
        for (SceneObject* r : mRoots) VisitActive(*r, visit, hidden);
    }
    /// A number that changes whenever the set of objects, their order or their components changes
    /// (objects made, moved, renamed or destroyed, a component attached, a scene committed): what is
    /// worked out from the hierarchy holds while it stays the same.
    std::uint64_t StructureVersion() const { return mStructureVersion; }
    void NoteStructureChange() { ++mStructureVersion; }
    /// The scene's first component of type T on an active object (or any object with includeInactive).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](SceneObject& o) {
            if (found || (!includeInactive && !o.ActiveInHierarchy())) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject([&](SceneObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return;
            for (T* t : o.GetComponents<T>()) out.push_back(t);
        });
        return out;
    }

    // ---- the frame
    void Tick(float dt);
    enum class Phase { Fixed, Update, Late };
    /// The components the next pass of `phase` will call, in call order (what a pass sees: live, with
    /// that callback). Brings the lists up to date first; not for use inside a pass.
    std::vector<Component*> PhaseOrder(Phase phase);
    /// The same list worked out afresh from a walk of the whole scene, without touching the kept lists
    /// (a check on their upkeep).
    std::vector<Component*> PhaseOrderFromScratch(Phase phase) const;
    const Time& GetTime() const { return mTime; }
    /// The global time scale; traced as "timescale".
    void SetTimeScale(float scale);
    Input& GetInput() { return mInput; }
    Log& GetLog() { return mLog; }
    Trace& GetTrace() { return mTrace; }
    /// Runs `action` in phase 2 of the next frame (clicks and other player input).
    void QueueInput(std::function<void()> action) { mQueuedInput.push_back(std::move(action)); }
    void RequestQuit();
    /// The platform's open-link call: traced as "url"; the handler (the client) decides what to open.
    void OpenURL(const std::string& url);
    void SetUrlHandler(std::function<void(const std::string&)> handler) { mUrlHandler = std::move(handler); }
    bool QuitRequested() const { return mQuitRequested; }

    void SetStore(SettingsStore* store) { mStore = store; }
    /// Throws std::logic_error when no store was given (an engine set-up fault).
    SettingsStore& Store() const;
    bool HasStore() const { return mStore != nullptr; }

    // ---- scenes
    /// Folder holding NAME.scene.json files.
    void SetSceneDir(std::filesystem::path dir) { mSceneDir = std::move(dir); }
    const std::filesystem::path& SceneDir() const { return mSceneDir; }
    std::filesystem::path ScenePath(std::string_view name) const;
    /// Replaces the scene at the end of this frame; the last request of a frame wins.
    void LoadScene(std::string name);
    /// Builds the scene over the next frames and switches to it at the end of the frame it is done.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    /// Loads a scene at once (program start, tests); a failure names the file and what is wrong in it,
    /// and leaves the running scene as it was. Called during a frame it becomes LoadScene: the change
    /// waits for the end of the frame (and succeeds here).
    Result<void> LoadSceneNow(std::string_view name);
    /// Builds objects of a scene file into the running world at once (tests), or fails as LoadSceneNow.
    Result<void> LoadSceneFile(const std::filesystem::path& file, std::string sceneName);
    const std::string& SceneName() const { return mSceneName; }
    /// The component types this world's scene files and click bindings may name, none until set. Kept
    /// by reference: the table outlives the world (EngineTypes() and GameTypes() last the program).
    void SetTypes(const TypeRegistry& types) { mTypes = &types; }
    const TypeRegistry& Types() const { return *mTypes; }
    /// Objects built per frame by an asynchronous load.
    void SetAsyncBudget(int objectsPerFrame) { mAsyncBudget = objectsPerFrame; }

    /// A profiler's hook (TickHook.h), called at each step of Tick and around scene loads; null: none.
    void SetTickHook(TickHook hook, void* user) {
        mTickHook = hook;
        mTickHookUser = user;
    }

    // ---- systems
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        mSystems.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : mSystems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    /// Moves into `out` (replacing what it held) every transform that changed since the last call while
    /// it or one below it was watched (Transform::AddWatch), each once, and starts a new list. For the
    /// world's one keeper of watched poses, the physics system; what it takes is alive until the world
    /// runs game code again.
    void TakeMovedWatched(std::vector<Transform*>& out);

    // ---- fault isolation
    /// Runs `f`, a call into game code; an exception becomes one error line naming the object,
    /// component, callback and cause, and only this call stops. Returns false when it threw.
    template <class F>
    bool Guard(Component& c, const char* callback, F&& f) {
        return GuardCallback(*this, c, callback, std::forward<F>(f));
    }
    void ReportFault(Component& c, std::string_view callback, std::string_view cause);

private:
    // What only the engine's own object types call, as they change: the hierarchy, a component's
    // activation and enabling, its per-frame callbacks, its runs and sequences, a transform's watch.
    friend class Component;
    friend class SceneObject;
    friend class Transform;
    friend struct WaitFor;
    void ScheduleRun(Component& owner, const OpInfo& op, double delay);
    void CancelRuns(Component& owner) { mScheduler.CancelRuns(owner); }
    void StartSequence(Component& owner, Sequence sequence) {
        mScheduler.StartSequence(owner, std::move(sequence));
    }
    void StopSequences(Component& owner) { mScheduler.StopSequences(owner); }
    std::uint64_t NextOrder() { return mScheduler.NextOrder(); }
    void AddRoot(SceneObject& o);
    void RemoveRoot(SceneObject& o);
    void OnHierarchyChanged(SceneObject& o);
    void ListMovedWatched(Transform& t) { mMovedWatched.push_back(&t); }
    void UnlistMovedWatched(Transform& t);
    void OnComponentAttached(SceneObject& o, Component& c);
    /// The activation rule, the one place it is written: for a component whose object is active in
    /// the hierarchy, Awake once, then OnEnable when it is enabled and has not been told yet. Does
    /// nothing while the object is inactive (or when Awake deactivated it).
    void Activate(Component& c);
    /// Activate for each component of `o` in their listed order, over a snapshot (callbacks may add
    /// components); stops when a callback deactivates `o`.
    void ActivateComponents(SceneObject& o);
    void NotifyEnabled(Component& c);
    void NotifyDisabled(Component& c);
    void NotifyDeactivated(SceneObject& o);
    /// A toggle that may move `c` into or out of the phase lists (its base callbacks call this too).
    void MarkPhaseChange(Component& c) { mPhases.MarkChange(c); }

    static constexpr int cFixed = static_cast<int>(Phase::Fixed);
    static constexpr int cUpdate = static_cast<int>(Phase::Update);
    static constexpr int cLate = static_cast<int>(Phase::Late);

    void StartPending();
    void FixedSteps();
    void RemoveDue();
    void ApplySceneChange();
    Result<void> BuildScene(const std::filesystem::path& file, std::string sceneName);
    void DestroyNow(SceneObject& o);
    friend std::shared_ptr<void>& WorldLocalSlot(World& world, const void* key);
    friend World& CurrentWorld();
    class RunningScope;
    void UnloadScene();
    void CommitScene(SceneBuilder& builder, const std::string& name);
    template <class Visit>
    static void VisitActive(SceneObject& o, Visit& visit) {
        if (!o.ActiveInHierarchy()) return;
        visit(o);
        for (Transform* child : o.GetTransform().Children()) VisitActive(child->Object(), visit);
    }
    template <class Visit, class Hidden>
    static void VisitActive(SceneObject& o, Visit& visit, Hidden& hidden) {
        if (!o.ActiveInHierarchy()) {
            hidden(o);
            return;
        }
        visit(o);
        for (Transform* child : o.GetTransform().Children()) VisitActive(child->Object(), visit, hidden);
    }

    void Mark(TickMark mark) {
        if (mTickHook) mTickHook(mTickHookUser, mark);
    }

    Time mTime;
    TickHook mTickHook = nullptr;
    void* mTickHookUser = nullptr;
    double mFixedAccumulator = 0.0;
    Log mLog;
    Trace mTrace;
    Input mInput;
    SettingsStore* mStore = nullptr;

    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> mOwned;
    std::vector<SceneObject*> mRoots;
    std::vector<Transform*> mMovedWatched;  // see TakeMovedWatched
    PhaseLists mPhases;
    std::vector<Ref<Component>> mStartQueue;
    std::vector<std::function<void()>> mQueuedInput;

    Scheduler mScheduler{*this};

    const TypeRegistry* mTypes;  // never null: an empty table until SetTypes
    std::filesystem::path mSceneDir;
    std::string mSceneName;
    std::string mRequestedScene;
    std::unique_ptr<SceneBuilder> mAsyncBuilder;
    std::shared_ptr<AsyncOperation> mAsyncOp;
    int mAsyncBudget = 40;

    std::vector<std::unique_ptr<WorldSystem>> mSystems;
    std::unordered_map<const void*, std::shared_ptr<void>> mLocals;  // WorldLocal values by their key
    bool mQuitRequested = false;
    std::function<void(const std::string&)> mUrlHandler;
    bool mRunning = false;  // inside Tick
    bool mApplyingSceneChange = false;
    std::uint64_t mStructureVersion = 0;
};

/// Object path for logs and traces: "Canvas/InfoBox".
inline std::string PathOf(const Component& c) {
    return c.Object().Path();
}

}  // namespace fd
