// Collide-and-slide for one upright capsule against a Bullet collision world: an up pass (jump or
// step lift), a side pass that slides along walls, and a down pass that finds the floor.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;

namespace fd {

/// One capsule's sweeps. Only enabled, non-trigger, static or kinematic objects block it (dynamic
/// bodies do not); the capsule's own object is ignored. Built per move; holds no state between moves.
class CharacterSweep {
public:
    struct Settings {
        float stepOffset = 0.3f;      ///< m. [Limit: >= 0]
        float slopeLimitDeg = 45.0f;  ///< Steeper than this is a wall. [Limit: 0..90]
        float skinWidth = 0.01f;      ///< m. [Limit: > 0]
        bool grounded = false;        ///< The last move ended on the ground: only then does it step up.
    };

    /// `self` is the capsule's own collision object, with `capsule` its shape (`radius` and total `height`
    /// in metres), centred
    /// `center` from the body origin in the body frame, and the body turned by `rotation` (about Y only:
    /// the capsule stays upright).
    CharacterSweep(btCollisionWorld& world, btCollisionObject& self, const btConvexShape& capsule,
                   float radius, float height, glm::vec3 center, const glm::quat& rotation);

    /// Moves the body origin `origin` by `delta` metres and returns the new origin and flags. The capsule
    /// is first pushed out of anything it was left overlapping. Writes the final pose to `self` (and its
    /// broadphase box when it is in the world).
    CharacterMoveResult Move(glm::vec3 origin, glm::vec3 delta, const Settings& settings) const;

private:
    struct Hit;
    struct Attempt;

    Hit Sweep(glm::vec3 center, glm::vec3 dir, float length, float skin) const;
    bool IsWalkable(const Hit& hit, glm::vec3 center, float cosLimit) const;
    glm::vec3 Depenetrate(glm::vec3 center) const;
    Attempt TryMove(glm::vec3 center, glm::vec3 delta, float lift, float cosLimit, float skin) const;
    void Place(glm::vec3 center) const;

    btCollisionWorld& mWorld;
    btCollisionObject& mSelf;
    const btConvexShape& mShape;
    float mRadius;
    float mHalfHeight;
    glm::vec3 mCenter;
    glm::quat mRotation;
};

}  // namespace fd
