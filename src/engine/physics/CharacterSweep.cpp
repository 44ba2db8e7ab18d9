// Collide-and-slide of an upright capsule with convex sweeps. The move is split the way character
// controllers usually do it: lift (jump or step), slide sideways, come down onto the floor; a step that
// leaves the capsule higher on ground too steep to stand on is thrown away and the move redone flat.
#include "engine/physics/CharacterSweep.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <unordered_map>

#include "engine/physics/BulletMath.h"

namespace fd {

namespace {

constexpr float cTiny = 1e-5f;
constexpr int cSideIterations = 4;
constexpr int cDownIterations = 3;
constexpr int cDepenetrationIterations = 4;

// What blocks a character: solid (contact-response) static or kinematic objects other than itself.
bool Blocks(const btCollisionObject* object, const btCollisionObject* self) {
    return object != self && object->hasContactResponse() && object->isStaticOrKinematicObject();
}

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), mSelf(self), mDir(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), mSelf);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // A surface the capsule is leaving (touching it, moving away or along it) must not hold it back.
        if (normal.dot(mDir) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* mSelf;
    btVector3 mDir;
};

class ProbeCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    ProbeCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), mSelf(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), mSelf);
    }

private:
    const btCollisionObject* mSelf;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    explicit PenetrationCallback(const btCollisionObject* self) : mSelf(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), mSelf);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper* wrap1, int, int) override {
        float depth = -point.getDistance();
        if (depth <= 1e-4f) return 0;
        // m_normalWorldOnB points from the other object to the capsule when the capsule is object 0.
        btVector3 normal = point.m_normalWorldOnB;
        const btCollisionObject* other = wrap1->getCollisionObject();
        if (wrap0->getCollisionObject() != mSelf) {
            normal = -normal;
            other = wrap0->getCollisionObject();
        }
        // Several points on one surface share its normal: push out by the deepest, not their sum.
        Push& push = mPushes[other];
        if (depth > push.depth) push = Push{depth, ToGlm(normal)};
        return 0;
    }

    glm::vec3 Correction() const {
        glm::vec3 total(0.0f);
        for (const auto& [object, push] : mPushes) total += push.normal * push.depth;
        return total;
    }

private:
    struct Push {
        float depth = 0.0f;
        glm::vec3 normal{0.0f};
    };
    const btCollisionObject* mSelf;
    std::unordered_map<const btCollisionObject*, Push> mPushes;
};

}  // namespace

struct CharacterSweep::Hit {
    bool hit = false;
    float travel = 0.0f;  // how far the capsule may go, skin kept
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
};

struct CharacterSweep::Attempt {
    glm::vec3 center{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    bool onWalkable = false;
    float groundHeight = 0.0f;  // where the walkable ground was touched
};

CharacterSweep::CharacterSweep(btCollisionWorld& world, btCollisionObject& self, const btConvexShape& capsule,
                               float radius, float height, glm::vec3 center, const glm::quat& rotation)
    : mWorld(world),
      mSelf(self),
      mShape(capsule),
      mRadius(radius),
      mHalfHeight(height * 0.5f),
      mCenter(center),
      mRotation(rotation) {}

CharacterSweep::Hit CharacterSweep::Sweep(glm::vec3 center, glm::vec3 dir, float length, float skin) const {
    // The cast reaches a skin further than the move, so a surface the capsule already rests against
    // (within its skin) still counts as blocking: that is what makes a standing character grounded.
    float castLength = length + skin;
    btQuaternion rotation = ToBt(mRotation);
    btVector3 from = ToBt(center);
    btVector3 to = ToBt(center + dir * castLength);
    SweepCallback callback(&mSelf, from, to);
    mWorld.convexSweepTest(&mShape, btTransform(rotation, from), btTransform(rotation, to), callback);
    Hit hit;
    if (!callback.hasHit()) {
        hit.travel = length;
        return hit;
    }
    hit.hit = true;
    float distance = callback.m_closestHitFraction * castLength;
    hit.travel = std::clamp(distance - skin, 0.0f, length);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.point = ToGlm(callback.m_hitPointWorld);
    return hit;
}

bool CharacterSweep::IsWalkable(const Hit& hit, glm::vec3 center, float cosLimit) const {
    if (hit.normal.y >= cosLimit) return true;
    if (hit.normal.y <= 0.0f) return false;
    // On an edge or corner the contact normal leans toward the capsule whatever the faces there are.
    // The faces just either side of the contact tell: a ledge being stepped onto has its top beyond
    // the contact, a ledge being stood on the edge of has it toward the capsule's axis.
    glm::vec3 toAxis = center - hit.point;
    toAxis.y = 0.0f;
    float lengthToAxis = glm::length(toAxis);
    if (lengthToAxis < cTiny) return false;
    toAxis /= lengthToAxis;
    for (float side : {1.0f, -1.0f}) {
        glm::vec3 probe = hit.point + toAxis * (side * std::min(0.02f, mRadius * 0.1f));
        btVector3 from = ToBt(probe + glm::vec3(0.0f, 0.05f, 0.0f));
        btVector3 to = ToBt(probe - glm::vec3(0.0f, 0.1f, 0.0f));
        ProbeCallback callback(&mSelf, from, to);
        mWorld.rayTest(from, to, callback);
        if (callback.hasHit() && callback.m_hitNormalWorld.normalized().y() >= cosLimit) return true;
    }
    return false;
}

glm::vec3 CharacterSweep::Depenetrate(glm::vec3 center) const {
    for (int i = 0; i < cDepenetrationIterations; ++i) {
        Place(center);
        PenetrationCallback callback(&mSelf);
        mWorld.contactTest(&mSelf, callback);
        glm::vec3 correction = callback.Correction();
        if (glm::length(correction) < 1e-4f) break;
        center += correction;
    }
    return center;
}

CharacterSweep::Attempt CharacterSweep::TryMove(glm::vec3 center, glm::vec3 delta, float lift, float cosLimit,
                                                float skin) const {
    Attempt attempt;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);

    // Up: the upward part of the move, or the lift that lets the side pass clear a step.
    float upLength = std::max(delta.y, 0.0f) + lift;
    float lifted = 0.0f;
    if (upLength > cTiny) {
        Hit hit = Sweep(center, up, upLength, skin);
        center += up * hit.travel;
        lifted = hit.travel;
        if (hit.hit && delta.y > 0.0f) attempt.flags |= CollisionFlags::Above;
    }

    // Sides: slide along what blocks the horizontal part. Walkable slopes are followed up their plane;
    // anything steeper is a wall, flattened to vertical so sliding along it never gains height.
    glm::vec3 wanted(delta.x, 0.0f, delta.z);
    glm::vec3 remaining = wanted;
    glm::vec3 lastWall(0.0f);
    bool haveWall = false;
    for (int i = 0; i < cSideIterations; ++i) {
        float length = glm::length(remaining);
        if (length < cTiny) break;
        glm::vec3 dir = remaining / length;
        Hit hit = Sweep(center, dir, length, skin);
        center += dir * hit.travel;
        if (!hit.hit) break;
        glm::vec3 normal = hit.normal;
        if (normal.y < cosLimit) {
            attempt.flags |= CollisionFlags::Sides;
            normal.y = 0.0f;
            if (glm::length(normal) < 1e-3f) break;
            normal = glm::normalize(normal);
        }
        glm::vec3 rest = dir * (length - hit.travel);
        rest -= normal * glm::dot(rest, normal);
        if (haveWall && glm::dot(rest, lastWall) < 0.0f) {
            // Wedged between two walls: only the crease between them is left to follow.
            glm::vec3 crease = glm::cross(lastWall, normal);
            if (glm::length(crease) < 1e-4f) break;
            crease = glm::normalize(crease);
            rest = crease * glm::dot(rest, crease);
        }
        if (glm::dot(rest, wanted) <= 0.0f) break;
        remaining = rest;
        lastWall = normal;
        haveWall = true;
    }

    // Down: put the lift back and apply the downward part. Always cast, even for a flat move, so
    // standing on the floor reports it. Steep ground is slid down, never stood on.
    if (delta.y <= 0.0f) {
        glm::vec3 down = glm::vec3(0.0f, -(lifted - delta.y), 0.0f);
        for (int i = 0; i < cDownIterations; ++i) {
            float length = glm::length(down);
            glm::vec3 dir = length > cTiny ? down / length : -up;
            Hit hit = Sweep(center, dir, length, skin);
            center += dir * hit.travel;
            if (!hit.hit) break;
            if (IsWalkable(hit, center, cosLimit)) {
                attempt.flags |= CollisionFlags::Below;
                attempt.onWalkable = true;
                attempt.groundHeight = hit.point.y;
                break;
            }
            // Pressed down against a wall or a slope too steep to stand on: slide down it.
            attempt.flags |= CollisionFlags::Sides;
            glm::vec3 rest = dir * (length - hit.travel);
            rest -= hit.normal * glm::dot(rest, hit.normal);
            if (rest.y >= -cTiny) break;
            down = rest;
        }
    }
    attempt.center = center;
    return attempt;
}

void CharacterSweep::Place(glm::vec3 center) const {
    // The interpolation transform is left as it was at the last step, so Bullet still derives the
    // kinematic body's velocity from the whole move when it pushes dynamic bodies.
    mSelf.setWorldTransform(btTransform(ToBt(mRotation), ToBt(center)));
}

CharacterMoveResult CharacterSweep::Move(glm::vec3 origin, glm::vec3 delta, const Settings& settings) const {
    float skin = std::max(settings.skinWidth, 1e-4f);
    float cosLimit = std::cos(glm::radians(std::clamp(settings.slopeLimitDeg, 0.0f, 90.0f)));
    glm::vec3 offset = mRotation * mCenter;

    glm::vec3 start = Depenetrate(origin + offset);
    bool horizontal = delta.x * delta.x + delta.z * delta.z > cTiny * cTiny;
    float lift =
        (settings.grounded && horizontal && delta.y <= 0.0f) ? std::max(settings.stepOffset, 0.0f) : 0.0f;

    Attempt attempt = TryMove(start, delta, lift, cosLimit, skin);
    // The lift let the capsule climb onto something it cannot stand on (a steep slope), or set it down
    // on an edge higher than a step (the rounded bottom reaches over a ledge above the step offset):
    // not a step, so move again without it.
    if (lift > 0.0f) {
        const float startFeet = start.y - mHalfHeight;
        const bool higher = attempt.center.y > start.y + std::min(delta.y, 0.0f) + 1e-3f;
        const bool tooHigh = attempt.onWalkable && attempt.groundHeight > startFeet + lift + 1e-3f;
        if ((higher && !attempt.onWalkable) || tooHigh) attempt = TryMove(start, delta, 0.0f, cosLimit, skin);
    }

    Place(attempt.center);
    if (mSelf.getBroadphaseHandle() != nullptr) mWorld.updateSingleAabb(&mSelf);
    return CharacterMoveResult{attempt.center - offset, attempt.flags};
}

}  // namespace fd
