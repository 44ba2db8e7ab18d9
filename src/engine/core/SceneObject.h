// A node of the scene: name, tag, own active flag, a Transform and an ordered list of components.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace fd {

class Component;
class World;

class SceneObject {
public:
    SceneObject(World& world, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();
    FD_POOLED_STORAGE

    const std::string& Name() const { return mName; }
    /// Renaming (or retagging) changes the world's structure version: paths and tags are read from it.
    void SetName(std::string name);
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return mTag == tag; }

    bool ActiveSelf() const { return mActiveSelf; }
    /// Own flag and every ancestor's own flag.
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    /// Sets the own flag; Awake/OnEnable/OnDisable follow for the subtree whose state changes.
    void SetActive(bool active);

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }
    World& GetWorld() const { return *mWorld; }
    const std::shared_ptr<LifeBlock>& Life() const { return mLife; }
    /// Names from the scene root, "Canvas/InfoBox/OKButton".
    std::string Path() const;
    /// The scene-file id this object was loaded with ("" when made in code).
    const std::string& SceneId() const { return mSceneId; }

    /// Adds a component; on an active object of a running world its Awake and OnEnable run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    void Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&mTransform);
        } else {
            for (const auto& c : mComponents)
                if (IsA<T>(*c)) return As<T>(c.get());
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents)
            if (IsA<T>(*c)) out.push_back(As<T>(c.get()));
        return out;
    }
    /// Whether `c` is a T (dynamic_cast's answer), remembered for each concrete class: the answer is the
    /// same for every component of one class, and scene walks ask it of every component of every
    /// object, each frame. A table per T keyed by the class's type_info, each class in one of a few
    /// slots after its hash; when they are all taken by other classes it is worked out again. A slot is
    /// one word (the type_info's address, the answer in its lowest bit), so threads asking at once can
    /// only make each other work it out again.
    template <class T, class C>
    static bool IsA(const C& c) {
        constexpr std::size_t cSlots = 128, cProbes = 4;
        static std::atomic<std::uintptr_t> known[cSlots + cProbes];
        const auto type = reinterpret_cast<std::uintptr_t>(&typeid(c));
        const std::size_t first = static_cast<std::size_t>((type * 0x9E3779B97F4A7C15ull) >> 57);  // 7 bits
        std::atomic<std::uintptr_t>* free = nullptr;
        for (std::size_t i = first; i < first + cProbes; ++i) {
            const std::uintptr_t seen = known[i].load(std::memory_order_relaxed);
            if ((seen & ~std::uintptr_t{1}) == type) return (seen & 1) != 0;
            if (seen == 0 && !free) free = &known[i];
        }
        const bool isA = dynamic_cast<const T*>(&c) != nullptr;
        (free ? *free : known[first]).store(type | (isA ? 1 : 0), std::memory_order_relaxed);
        return isA;
    }
    /// This object's or the first descendant's (depth first) component of type T.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : mTransform.Children())
            if (T* t = child->Object().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    bool IsDestroyed() const { return !mLife->alive; }
    bool SurvivesSceneLoads() const { return mSurvives; }

private:
    friend class World;
    friend class Component;
    /// `c`, known to be a T.
    template <class T, class C>
    static T* As(C* c) {
        if constexpr (std::is_base_of_v<C, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);  // a T that is no component itself (an interface beside it)
    }
    friend class PhaseLists;
    friend class SceneBuilder;
    friend class Transform;

    void RefreshActive(bool parentActive);
    void CollectActiveChanges(bool parentActive, std::vector<SceneObject*>& changed);

    World* mWorld;
    std::string mName;
    std::string mTag = "Untagged";
    std::string mSceneId;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mLive = false;  // part of the running world (false while a scene is being built)
    bool mSurvives = false;
    bool mDestroyQueued = false;  // being destroyed (set and read by World::DestroyNow)
    std::uint64_t mSceneOrder = 0;  // depth-first place in the scene, kept by the world for its phase lists
    Transform mTransform;
    std::vector<std::unique_ptr<Component>> mComponents;
    std::shared_ptr<LifeBlock> mLife;
};

}  // namespace fd
