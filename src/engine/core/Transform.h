// Position, rotation and scale of a scene object, and its place in the hierarchy.
#pragma once

#include <atomic>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace fd {

class SceneObject;

enum class Space { Self, World };

/// Euler angles in degrees, applied Z first, then X, then Y (yaw is y, pitch is x).
glm::quat EulerToQuat(const glm::vec3& eulerDegrees);
/// The inverse of EulerToQuat, each angle in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& rotation);

/// Every scene object has exactly one. Left-handed, Y up, +Z forward, +X right; metres and degrees.
/// World values are computed from the parent chain; the world matrix is kept from its last working
/// out until any transform anywhere changes (a frame's drawing reads every one without a change).
class Transform {
public:
    explicit Transform(SceneObject& owner) : mOwner(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *mOwner; }
    const std::shared_ptr<LifeBlock>& Life() const;

    // Local values, relative to the parent.
    const glm::vec3& LocalPosition() const { return mLocalPosition; }
    const glm::quat& LocalRotation() const { return mLocalRotation; }
    const glm::vec3& LocalScale() const { return mLocalScale; }
    glm::vec3 LocalEulerAngles() const { return QuatToEuler(mLocalRotation); }
    void SetLocalPosition(const glm::vec3& p) {
        mLocalPosition = p;
        Touch();
    }
    void SetLocalRotation(const glm::quat& q) {
        mLocalRotation = glm::normalize(q);
        Touch();
    }
    void SetLocalEulerAngles(const glm::vec3& e) {
        mLocalRotation = EulerToQuat(e);
        Touch();
    }
    void SetLocalScale(const glm::vec3& s) {
        mLocalScale = s;
        Touch();
    }

    // World values.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& worldPosition);
    void SetRotation(const glm::quat& worldRotation);
    void SetEulerAngles(const glm::vec3& worldEuler) { SetRotation(EulerToQuat(worldEuler)); }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

    /// Moves by `delta`, given in the object's own axes (Space::Self) or world axes.
    void Translate(const glm::vec3& delta, Space space = Space::Self);
    /// Rotates by Euler angles in degrees, about the own axes (Space::Self) or the world axes.
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    /// Rotates about a world axis through a world point, by `degrees`; turns the object with it.
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    /// Turns so +Z points at `target`, keeping `worldUp` up as far as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target) { LookAt(target.Position()); }

    // Hierarchy.
    Transform* Parent() const { return mParent; }
    /// Moves under `parent` (nullptr = scene root), keeping the world pose when `worldPositionStays`.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    /// Throws std::out_of_range for an index outside 0..ChildCount()-1.
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return mChildren; }
    /// Finds a direct child by name, or a path "a/b" below this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int SiblingIndex() const;

    // Watches, for code that keeps a copy of a world pose (the physics bodies of colliders). A kept copy
    // needs looking at again only when its transform or an ancestor changed: such a change lists the
    // changed transform with its world once (World::TakeMovedWatched), so an unchanged copy costs nothing.
    /// One more keeper of this transform's world pose (position, rotation, lossy scale).
    void AddWatch();
    /// One keeper fewer; every AddWatch has one, before the transform goes.
    void RemoveWatch();
    /// Calls `visit(t)` for this transform and each below it that is watched itself (AddWatch): the
    /// ones whose world pose a change of this one may have changed.
    template <class F>
    void ForEachWatched(F&& visit) {
        if (mWatchedBelow == 0) return;
        if (mWatchedHere > 0) visit(*this);
        for (Transform* child : mChildren) child->ForEachWatched(visit);
    }

private:
    friend class World;
    friend class SceneObject;
    friend class SceneBuilder;
    void DetachFromParent();
    /// A change of local values or parent: lists this transform when something at or below it is watched.
    void Touch() {
        Moved();
        if (mWatchedBelow > 0 && !mListedMoved) ListMoved();
    }
    /// Any local value or parent changed: every kept world matrix is out of date.
    static void Moved() { sPoseEpoch.fetch_add(1, std::memory_order_relaxed); }
    void ListMoved();
    /// Adds `count` watches below to each ancestor (negative: removes them).
    void CountWatchesUp(std::int32_t count);

    SceneObject* mOwner;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
    std::uint32_t mWatchedHere = 0;   // AddWatch calls on this transform
    std::uint32_t mWatchedBelow = 0;  // on this transform and every one below it
    bool mListedMoved = false;        // in the world's list of moved watched transforms
    // The world matrix as last worked out, good while no transform has changed since (sPoseEpoch).
    mutable std::uint64_t mWorldEpoch = 0;
    mutable glm::mat4 mWorldMatrix{1.0f};
    static std::atomic<std::uint64_t> sPoseEpoch;  // starts at 1: no kept matrix is good at first
};

}  // namespace fd
