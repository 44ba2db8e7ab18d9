// Base of every behaviour and engine component: enabled flag, owner, lifecycle callbacks,
// scheduling by name and timed sequences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"

namespace fd {

class Collider;
class SceneObject;
class SettingsStore;
class Transform;
class World;
struct Collision;

/// Put in the public part of every component class: its reflected name and type table.
#define FD_COMPONENT(T)                               \
    static const char* TypeName() {                   \
        return #T;                                    \
    }                                                 \
    const ::fd::TypeInfoBase& Type() const override { \
        return ::fd::TypeOf<T>();                     \
    }                                                 \
    ::fd::PhaseRunInfo PhaseRun() const override {    \
        return ::fd::PhaseRunOf<T>(*this);            \
    }

/// A frame pass calls the components of one type that stand together in its list through a loop made
/// for that type (see World::RunPhase): the callbacks are plain calls the compiler may inline, not
/// virtual ones. What such a loop needs of the pass:
struct PhasePass {
    World* world;
    const bool* listsChanged;  ///< the world's flag: entries are checked for being live when set
};
/// Runs the callbacks of `entries[at]` up to `end`, a stretch of components of one type.
using PhaseRunFn = void (*)(Component* const* entries, std::size_t at, std::size_t end, const PhasePass& pass);
/// The run loops of one type, one per phase (fixed, update, late).
struct PhaseRuns {
    PhaseRunFn run[3];
};
/// The run loops of the type with id `id` (0: any type, through virtual calls).
const PhaseRuns& PhaseRunsOf(std::uint16_t id);
/// What the frame passes know of a component's own type.
struct PhaseRunInfo {
    std::uint16_t id = 0;     ///< its run loops (PhaseRunsOf); 0: the loops through virtual calls
    std::uint8_t skips = 0;   ///< bit per phase (fixed, update, late): the type has no such callback
};
template <class T>
PhaseRunInfo PhaseRunOf(const T& component);

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();
    FD_POOLED_STORAGE

    virtual const TypeInfoBase& Type() const = 0;
    static void Describe(TypeInfo<Component>&) {}

    SceneObject& Object() const { return *mObject; }
    Transform& GetTransform() const;
    World& GetWorld() const { return *mWorld; }
    /// A component lives as long as its object, so it shares the object's life block (one that is
    /// never alive before it is put on an object).
    const std::shared_ptr<LifeBlock>& Life() const;

    bool IsEnabled() const { return mEnabled; }
    /// Calls OnEnable/OnDisable when the change matters (object active) and traces it.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// True for a component that moves its own object by itself, outside the physics simulation (a
    /// character mover, a navigation agent): colliders on such an object count as moving for trigger
    /// events.
    virtual bool MovesItsObject() const { return false; }

    /// The frame passes' run loops for this component's own type and the callbacks it lacks (none
    /// known: the loops through virtual calls find out). FD_COMPONENT gives each type its own.
    virtual PhaseRunInfo PhaseRun() const { return {}; }

    /// First component of type T on the same object (T may be Transform), or nullptr.
    template <class T>
    T* GetComponent() const;

    /// The component of type T on the same object; throws MissingReference
    /// ("<path>: <Type> needs a <T> on its own object") when there is none.
    template <class T>
    T& Require() const;

    /// "Type.field" of `member`, one of this component's own reflected fields: the label a message
    /// gives a list field when the fault is its length or an entry no reference stands in.
    template <class M>
    const std::string& FieldLabel(const M& member) const {
        return FieldLabelAt(&member);
    }

    /// The component of type T on the object `other` refers to; throws MissingReference
    /// ("<path>: <Type.field> has no <T> (object <other's path>)") when there is none, and the usual
    /// missing-reference error when `other` itself is absent.
    template <class T>
    T& RequireOn(const Ref<SceneObject>& other) const;
    /// The same for a reference to a component: the component of type T on that component's object.
    template <class T, class U>
        requires std::is_base_of_v<Component, U>
    T& RequireOn(const Ref<U>& other) const;

    /// Runs the reflected operation `op` on this component after `seconds` of game time.
    /// Each call adds one pending run; an unknown name is logged and ignored.
    void Schedule(std::string_view op, float seconds);
    /// Drops this component's pending runs.
    void CancelScheduled();
    /// Starts a timed sequence owned by this component; it runs at once up to its first wait.
    void StartSequence(Sequence sequence);
    /// Ends every running sequence of this component.
    void StopSequences();

    /// The settings store of the running app.
    SettingsStore& Store() const;
    /// Writes a debug log line.
    void DebugLog(std::string_view text) const;

    // Lifecycle, called by the engine (see World.h for the order).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    /// The base versions of the three per-frame callbacks only tell the world that this component has
    /// none, so it is left out of that phase from then on. (An override that calls the base version
    /// is left out too: don't.)
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}

private:
    friend class World;
    friend class SceneObject;
    friend class SceneBuilder;
    friend class PhaseLists;
    template <class T, int Phase>
    friend void RunPhaseOf(Component* const*, std::size_t, std::size_t, const PhasePass&);
    template <class T>
    friend PhaseRunInfo PhaseRunOf(const T& component);

    std::string RequireMessage(std::string_view missingType) const;
    const std::string& FieldLabelAt(const void* member) const;
    std::string RequireOnMessage(const std::string& field, const SceneObject& target,
                                 std::string_view missingType) const;
    bool IsLive() const;

    SceneObject* mObject = nullptr;
    World* mWorld = nullptr;  // the object's world, kept here so per-frame code reaches it in one step
    // Packed into one word, so that the base is four words and a small behaviour fits a small block:
    // phase passes stream through components.
    bool mEnabled : 1 = true;
    bool mAwoken : 1 = false;
    bool mStarted : 1 = false;
    bool mEnableNotified : 1 = false;  // OnEnable has been called and OnDisable not yet
    bool mStartQueued : 1 = false;
    bool mPhasePending : 1 = false;  // queued for the world's phase list upkeep
    static constexpr std::uint8_t cSkipFixedUpdate = 1;
    static constexpr std::uint8_t cSkipUpdate = 2;
    static constexpr std::uint8_t cSkipLateUpdate = 4;
    std::uint8_t mSkipPhases : 3 = 0;
    std::uint8_t mInPhases : 3 = 0;  // bit per phase: in that phase list of the world
    std::uint16_t mRunId = 0;        // PhaseRun().id, set when the component is put on an object
    std::uint32_t mIndexOnObject = 0;
};

}  // namespace fd

#include "engine/core/SceneObject.h"

namespace fd {
template <class T>
T* Component::GetComponent() const {
    return mObject->GetComponent<T>();
}
template <class T>
T& Component::Require() const {
    if (T* found = GetComponent<T>()) return *found;
    throw MissingReference(RequireMessage(T::TypeName()));
}
template <class T>
T& Component::RequireOn(const Ref<SceneObject>& other) const {
    SceneObject& target = *other;  // an absent reference throws naming the field
    if (T* found = target.GetComponent<T>()) return *found;
    throw MissingReference(RequireOnMessage(other.Label(), target, T::TypeName()));
}

template <class T, class U>
    requires std::is_base_of_v<Component, U>
T& Component::RequireOn(const Ref<U>& other) const {
    SceneObject& target = other->Object();  // an absent reference throws naming the field
    if (T* found = target.GetComponent<T>()) return *found;
    throw MissingReference(RequireOnMessage(other.Label(), target, T::TypeName()));
}

inline bool Component::IsLive() const {
    return mStarted && mEnabled && mObject->ActiveInHierarchy();
}

// ---- the frame passes' run loops

/// Writes the error line for an exception out of `c`'s `callback`: the object, component, callback and
/// cause (World::ReportFault).
void ReportCallbackFault(World& world, Component& c, std::string_view callback, std::string_view cause);
/// Runs `f`, a call into game code for `c`'s `callback`; an exception becomes one error line and only
/// this call stops. Returns false when it threw. (World::Guard is this for the world's own calls.)
template <class F>
bool GuardCallback(World& world, Component& c, const char* callback, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ReportCallbackFault(world, c, callback, e.what());
    } catch (...) {
        ReportCallbackFault(world, c, callback, "unknown exception");
    }
    return false;
}
/// Gives a type's run loops an id; 0 when the table is full (the type then runs through virtual calls).
std::uint16_t RegisterPhaseRuns(const PhaseRuns& runs);

template <class T, int Phase>
void RunPhaseOf(Component* const* __restrict entries, std::size_t at, std::size_t end, const PhasePass& pass) {
    const bool* const listsChanged = pass.listsChanged;
    for (; at < end; ++at) {
        Component* const c = entries[at];
        if (*listsChanged && !c->IsLive()) continue;
        // T is the component's own type (PhaseRunOf checked it), so a call qualified with T is the
        // call the virtual one would make. A type that keeps its callback out of reach, and the loop
        // for any type (T = Component), call virtually. A component without the callback runs the
        // base version, which takes it out of the phase.
        auto& self = static_cast<T&>(*c);
        constexpr bool cAnyType = std::is_same_v<T, Component>;
        static constexpr const char* cCallbacks[3] = {"FixedUpdate", "Update", "LateUpdate"};
        GuardCallback(*pass.world, *c, cCallbacks[Phase], [&] {
            if constexpr (Phase == 0) {
                if constexpr (!cAnyType && requires { self.T::FixedUpdate(); })
                    self.T::FixedUpdate();
                else
                    c->FixedUpdate();
            } else if constexpr (Phase == 1) {
                if constexpr (!cAnyType && requires { self.T::Update(); })
                    self.T::Update();
                else
                    c->Update();
            } else {
                if constexpr (!cAnyType && requires { self.T::LateUpdate(); })
                    self.T::LateUpdate();
                else
                    c->LateUpdate();
            }
        });
    }
}

template <class T>
PhaseRunInfo PhaseRunOf(const T& component) {
    // Nothing is made of an abstract type itself (and its qualified calls may have no body to link).
    if constexpr (std::is_abstract_v<T>) {
        return (void)component, PhaseRunInfo{};
    } else {
        static const std::uint16_t id =
            RegisterPhaseRuns({{&RunPhaseOf<T, 0>, &RunPhaseOf<T, 1>, &RunPhaseOf<T, 2>}});
        // A class derived from T without its own FD_COMPONENT shares T's table but not its callbacks.
        if (typeid(component) != typeid(T)) return {};
        // A callback the type declares nowhere below Component is the base one: a component of the
        // type never enters that phase, instead of entering it to be called once and leave.
        using Base = void (Component::*)();
        std::uint8_t skips = 0;
        if constexpr (requires { &T::FixedUpdate; })
            if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Base>) skips |= Component::cSkipFixedUpdate;
        if constexpr (requires { &T::Update; })
            if constexpr (std::is_same_v<decltype(&T::Update), Base>) skips |= Component::cSkipUpdate;
        if constexpr (requires { &T::LateUpdate; })
            if constexpr (std::is_same_v<decltype(&T::LateUpdate), Base>) skips |= Component::cSkipLateUpdate;
        return {id, skips};
    }
}
}  // namespace fd
