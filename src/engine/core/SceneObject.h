// A node of the scene: name, tag, own active flag, a Transform and an ordered list of components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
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
