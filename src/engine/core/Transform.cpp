// Transform math on GLM; the hierarchy is kept in ordered child lists.
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace fd {

namespace {
// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here, while 450 becomes 90.
float WrapDegrees(float d) {
    float w = std::fmod(d, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // Values a hair under 360 come from rounding; show them as 0.
    if (w > 359.9995f) w = 0.0f;
    return w;
}
}  // namespace

// The rightmost factor acts first. QuatToEuler reads its angles out of this same product, so a
// change of order here must be made there too.
glm::quat EulerToQuat(const glm::vec3& e) {
    const glm::quat qx = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; GLM matrices are column-major, so R[row][col] is m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto r = [&](int row, int col) { return m[col][row]; };
    // In Ry * Rx * Rz this element is -sin(x). Rounding can push it just past 1, where asin would
    // give NaN, hence the clamp.
    const float sx = std::clamp(-r(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // Both atan2 pairs carry a factor cos(x), which fades to nothing near a pitch of 90 or -90
    // degrees. Yaw and roll then turn about the same axis, so z stays 0 and y takes the whole
    // turn.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {
        y = std::atan2(-r(2, 0), r(0, 0));
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

const std::shared_ptr<LifeBlock>& Transform::Life() const {
    return mOwner->Life();
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), mLocalPosition);
    m *= glm::mat4_cast(mLocalRotation);
    return glm::scale(m, mLocalScale);
}

std::atomic<std::uint64_t> Transform::sPoseEpoch{1};

// A stale matrix is rebuilt through the parent's, so one call also refreshes every ancestor that
// is out of date. Code that writes a local value or mParent directly must call Moved(), or the old
// matrix keeps being returned.
glm::mat4 Transform::LocalToWorldMatrix() const {
    const std::uint64_t epoch = sPoseEpoch.load(std::memory_order_relaxed);
    if (mWorldEpoch != epoch) {
        mWorldMatrix = mParent ? mParent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        mWorldEpoch = epoch;
    }
    return mWorldMatrix;
}

// An object's own rotation and scale don't move its origin, so the parent's matrix is enough.
glm::vec3 Transform::Position() const {
    return mParent ? glm::vec3(mParent->LocalToWorldMatrix() * glm::vec4(mLocalPosition, 1.0f))
                   : mLocalPosition;
}

glm::quat Transform::Rotation() const {
    return mParent ? glm::normalize(mParent->Rotation() * mLocalRotation) : mLocalRotation;
}

// Multiplies axis by axis and ignores rotation between the levels. Under a parent scaled (2, 1,
// 1), a child turned 90 degrees about Y is really stretched along its own z, yet this still gives
// (2, 1, 1).
glm::vec3 Transform::LossyScale() const {
    return mParent ? mParent->LossyScale() * mLocalScale : mLocalScale;
}

void Transform::SetPosition(const glm::vec3& p) {
    mLocalPosition = mParent ? glm::vec3(mParent->WorldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
    Touch();
}

void Transform::SetRotation(const glm::quat& q) {
    // Solves parent * local = q for the local rotation.
    mLocalRotation = mParent ? glm::normalize(glm::inverse(mParent->Rotation()) * q) : glm::normalize(q);
    Touch();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    // The delta is rotated but not scaled, so a length of 1 is one world unit even under a scaled
    // parent.
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& e, Space space) {
    const glm::quat r = EulerToQuat(e);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) {
        mLocalRotation = glm::normalize(mLocalRotation * r);
        Touch();
    } else
        SetRotation(r * Rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    // A zero axis has no direction, and normalizing it would put NaN into the pose.
    if (glm::length(axis) < 1e-9f) return;
    const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from the point: 90 degrees about Y around the origin takes (1, 0, 0) to
    // (0, 0, -1).
    SetPosition(point + r * (Position() - point));
    SetRotation(r * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 to = target - Position();
    if (glm::length(to) < 1e-6f) return;
    const glm::vec3 f = glm::normalize(to);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);  // looking straight up or down
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

// The world's list holds raw pointers, so a listed transform must leave it before its memory goes.
Transform::~Transform() {
    if (mListedMoved) mOwner->GetWorld().UnlistMovedWatched(*this);
}

void Transform::AddWatch() {
    ++mWatchedHere;
    ++mWatchedBelow;
    CountWatchesUp(1);
}

void Transform::RemoveWatch() {
    // An unmatched call is ignored, since the unsigned counts would wrap below 0.
    if (mWatchedHere == 0) return;
    --mWatchedHere;
    --mWatchedBelow;
    CountWatchesUp(-1);
}

// Starts at the parent; callers adjust this transform's own count themselves.
void Transform::CountWatchesUp(std::int32_t count) {
    // Unsigned sums wrap, so adding a negative count's pattern takes it off.
    for (Transform* t = mParent; t; t = t->mParent) t->mWatchedBelow += static_cast<std::uint32_t>(count);
}

// The flag keeps Touch from listing a transform twice; World::TakeMovedWatched clears it.
void Transform::ListMoved() {
    mListedMoved = true;
    mOwner->GetWorld().ListMovedWatched(*this);
}

void Transform::DetachFromParent() {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Must run while mParent still leads to the old ancestors, whose counts include this whole
    // subtree.
    CountWatchesUp(-static_cast<std::int32_t>(mWatchedBelow));
    mParent = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
    // The world pose is read before the parent changes, as it can't be worked out from the new
    // chain.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    World& world = mOwner->GetWorld();
    const bool wasRoot = mParent == nullptr;
    DetachFromParent();
    if (wasRoot) world.RemoveRoot(*mOwner);
    mParent = parent;
    // The walk begins at mParent, so the new parent must already be set.
    CountWatchesUp(static_cast<std::int32_t>(mWatchedBelow));
    Touch();
    if (parent)
        parent->mChildren.push_back(this);
    else
        world.AddRoot(*mOwner);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. Where the parent's scale
        // is 0, the world value is kept to avoid dividing by it.
        mLocalScale = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                ps.z != 0 ? scale.z / ps.z : scale.z);
        // Moved() is enough here, because the Touch calls above have already listed this transform
        // if it needs listing.
        Moved();
    }
    world.OnHierarchyChanged(*mOwner);
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("child index " + std::to_string(index) + " of '" + mOwner->Name() +
                                "' (has " + std::to_string(ChildCount()) + ")");
    return *mChildren[static_cast<size_t>(index)];
}

// An empty path gives this transform itself. The first child with a matching name is taken without
// going back: if two children are called "a" and only the second has a "b", "a/b" gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->mChildren)
            if (c->mOwner->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// A transform counts as a child of itself, so callers that mean strictly below must check for
// that.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == &other) return true;
    return false;
}

int Transform::SiblingIndex() const {
    // A root gives 0 wherever it stands among the world's roots.
    if (!mParent) return 0;
    const auto& s = mParent->mChildren;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

}  // namespace fd
