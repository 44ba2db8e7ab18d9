// Base of every behaviour and engine component: enabled flag, owner, lifecycle callbacks,
// scheduling by name and timed sequences.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
    }

class Component {
public:
    Component() : mLife(LifeBlock::Make()) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();
    FD_POOLED_STORAGE

    virtual const TypeInfoBase& Type() const = 0;
    static void Describe(TypeInfo<Component>&) {}

    SceneObject& Object() const { return *mObject; }
    Transform& GetTransform() const;
    World& GetWorld() const { return *mWorld; }
    const std::shared_ptr<LifeBlock>& Life() const { return mLife; }

    bool IsEnabled() const { return mEnabled; }
    /// Calls OnEnable/OnDisable when the change matters (object active) and traces it.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// True for a component that moves its own object by itself, outside the physics simulation (a
    /// character mover, a navigation agent): colliders on such an object count as moving for trigger
    /// events.
    virtual bool MovesItsObject() const { return false; }

    /// First component of type T on the same object (T may be Transform), or nullptr.
    template <class T>
    T* GetComponent() const;

    /// The component of type T on the same object; throws MissingReference
    /// ("<path>: <Type> needs a <T> on its own object") when there is none.
    template <class T>
    T& Require() const;

    /// The component of type T on the object `other` refers to; throws MissingReference
    /// ("<path>: <Type.field> has no <T> (object <other's path>)") when there is none, and the usual
    /// missing-reference error when `other` itself is absent.
    template <class T>
    T& RequireOn(const Ref<SceneObject>& other) const;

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
    virtual void FixedUpdate() { mSkipPhases |= cSkipFixedUpdate; }
    virtual void Update() { mSkipPhases |= cSkipUpdate; }
    virtual void LateUpdate() { mSkipPhases |= cSkipLateUpdate; }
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

    std::string RequireMessage(std::string_view missingType) const;
    std::string RequireOnMessage(const std::string& field, const SceneObject& target,
                                 std::string_view missingType) const;

    SceneObject* mObject = nullptr;
    World* mWorld = nullptr;  // the object's world, kept here so per-frame code reaches it in one step
    std::shared_ptr<LifeBlock> mLife;
    // Packed so that a small behaviour fits one cache line: phase passes stream through components.
    bool mEnabled = true;
    bool mAwoken : 1 = false;
    bool mStarted : 1 = false;
    bool mEnableNotified : 1 = false;  // OnEnable has been called and OnDisable not yet
    bool mStartQueued : 1 = false;
    bool mPhasePending : 1 = false;  // queued for the world's phase list upkeep
    static constexpr std::uint8_t cSkipFixedUpdate = 1;
    static constexpr std::uint8_t cSkipUpdate = 2;
    static constexpr std::uint8_t cSkipLateUpdate = 4;
    std::uint8_t mSkipPhases = 0;
    std::uint8_t mInPhases = 0;  // bit per phase: in that phase list of the world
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
}  // namespace fd
