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
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/TickHook.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"

namespace fd {

class SettingsStore;
class SceneBuilder;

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
    /// Loads a scene at once (program start, tests). Returns an error text, empty on success.
    /// Called during a frame it becomes LoadScene: the change waits for the end of the frame.
    std::string LoadSceneNow(std::string_view name);
    /// Builds objects of a scene file into the running world at once (tests). Error text or empty.
    std::string LoadSceneFile(const std::filesystem::path& file, std::string sceneName);
    const std::string& SceneName() const { return mSceneName; }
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

    // ---- used by Component, SceneObject and Transform
    void ScheduleRun(Component& owner, const OpInfo& op, double delay);
    void CancelRuns(Component& owner);
    void StartSequence(Component& owner, Sequence sequence);
    void StopSequences(Component& owner);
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
    std::uint64_t NextOrder() { return ++mOrder; }
    bool IsRunning() const { return mRunning; }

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

    void StartPending();
    void FixedSteps();
    void RunPhase(Phase phase);
    void RunDueRuns();
    void RunDueSequences();
    bool ResumeSequence(RunningSequence& s);
    void RemoveDue();
    void ApplySceneChange();
    std::string BuildScene(const std::filesystem::path& file, std::string sceneName);
    void DestroyNow(SceneObject& o);
    void UnloadScene();
    void CommitScene(SceneBuilder& builder, const std::string& name);
    // Phase list upkeep. A toggle (activation, enabling, Start, a callback found missing) queues the
    // components it touched, and the next pass moves just those in or out of the sorted lists: one
    // leaving leaves a hole that keeps its key (found again by binary search when it comes back), one
    // joining for the first time is inserted, and the holes are swept out once they are half the list.
    // A change of scene order (objects made under a parent, moved, a scene committed) renumbers the
    // scene and rebuilds the lists from a walk of every object.
    friend class Component;  // its base per-frame callbacks take it out of their phase
    void MarkPhaseChange(Component& c);
    void MarkSceneOrderChanged();
    void UpdatePhaseLists();
    void FindStretches(int phase);
    void RebuildPhaseLists();
    void ApplyPhaseChange(Component& c);
    void DropFromPhaseLists(Component& c);
    /// Index of the entry with `key` in the phase's lists, or -1.
    std::ptrdiff_t FindPhaseEntry(int phase, std::uint64_t key) const;
    /// Leaves a hole (keeping its key) where `c` stands in the phase's list.
    void VacatePhaseEntry(int phase, std::uint64_t key, const Component& c);
    static std::uint64_t PhaseKey(const Component& c) {
        return (c.mObject->mSceneOrder << 20) | c.mIndexOnObject;
    }
    static bool InPhase(const Component& c, int phase) {
        return c.IsLive() && !(c.mSkipPhases & (1u << phase));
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
    // Per phase, the live components that have that callback, in scene order; PhaseHole() is a hole. The
    // keys (scene order of the object, then the component's place on it) are kept apart, sorted, so
    // a pass reads nothing but the pointers.
    std::vector<Component*> mPhaseLists[3];
    static constexpr std::uint16_t cHoleRunId = 0xFFFF;  // PhaseHole's: no type's
    static Component& PhaseHole();
    std::vector<std::uint64_t> mPhaseKeys[3];
    std::vector<std::uint16_t> mPhaseRunIds[3];  // each entry's run id (cHoleRunId for a hole)
    struct PhaseStretch {
        std::size_t begin, end;  // entries of one type, no holes
        std::uint16_t id;
    };
    std::vector<PhaseStretch> mPhaseStretches[3];
    bool mPhaseStretchesStale[3] = {true, true, true};  // the list changed since they were found
    std::size_t mPhaseHoles[3] = {0, 0, 0};
    std::vector<Component*> mPhasePending;  // touched since the lists were last brought up to date
    bool mSceneOrderDirty = true;           // renumber and rebuild before the next pass
    bool mPhaseChanged = true;              // something changed since the lists were last brought up to date
    std::uint64_t mNextSceneOrder = 0;
    std::vector<Ref<Component>> mStartQueue;
    std::vector<std::function<void()>> mQueuedInput;

    std::vector<PendingRun> mRuns;  // a heap ordered by RunLater (earliest due, then call order, on top)
    std::vector<RunningSequence> mSequences;
    std::vector<PendingRemoval> mRemovals;
    std::uint64_t mOrder = 0;

    std::filesystem::path mSceneDir;
    std::string mSceneName;
    std::string mRequestedScene;
    std::unique_ptr<SceneBuilder> mAsyncBuilder;
    std::shared_ptr<AsyncOperation> mAsyncOp;
    int mAsyncBudget = 40;

    std::vector<std::unique_ptr<WorldSystem>> mSystems;
    bool mQuitRequested = false;
    std::function<void(const std::string&)> mUrlHandler;
    bool mRunning = false;  // inside Tick
    bool mApplyingSceneChange = false;
};

/// Object path for logs and traces: "Canvas/InfoBox".
inline std::string PathOf(const Component& c) {
    return c.Object().Path();
}

}  // namespace fd
