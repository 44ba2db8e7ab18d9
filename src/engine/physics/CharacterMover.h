// Moves a capsule by collide-and-slide against static and kinematic geometry (no physics response).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace fd {

inline bool Has(CollisionFlags set, CollisionFlags flag) {
    return HasFlag(set, flag);
}

/// A capsule along local Y, and a collider of its own. Moves only when told (Move); counts as a mover
/// for trigger events.
class CharacterMover : public Collider {
public:
    FD_COMPONENT(CharacterMover)
    static void Describe(TypeInfo<CharacterMover>& t) {
        FD_FIELD(t, radius);
        FD_FIELD(t, height);
        DescribeCenter(t);
        FD_FIELD(t, stepOffset);
        FD_FIELD(t, slopeLimit);
        FD_FIELD(t, skinWidth);
    }

    CharacterMover() : Collider(glm::vec3(0.0f, 1.0f, 0.0f)) {}

    /// Moves the object by `delta` (world metres), sliding along what it hits, stepping up ledges up to
    /// stepOffset and treating slopes steeper than slopeLimit as walls. Returns where it touched.
    CollisionFlags Move(const glm::vec3& delta);
    /// The capsule's radius, metres; its centre is Collider::Center.
    float Radius() const { return radius; }
    void SetRadius(float r) { SetShapeField(radius, r); }
    /// The capsule's full height including the caps, metres.
    float Height() const { return height; }
    void SetHeight(float h) { SetShapeField(height, h); }
    glm::vec3 ShapeSize() const override { return {radius, height, 0.0f}; }
    std::optional<ShapeDesc> BodyShape(const glm::vec3& scale, std::string& why) const override;
    bool MovesItsObject() const override { return true; }
    /// The last Move's Below flag.
    bool IsGrounded() const { return HasFlag(mFlags, CollisionFlags::Below); }
    CollisionFlags Flags() const { return mFlags; }
    /// Actual displacement of the last Move divided by the frame time it was made in (m/s).
    const glm::vec3& Velocity() const { return mVelocity; }

    float stepOffset = 0.3f;   ///< metres
    float slopeLimit = 45.0f;  ///< degrees
    float skinWidth = 0.02f;   ///< metres

private:
    // The body's shape, named as its scene keys (see Collider).
    float radius = 0.5f;
    float height = 2.0f;
    CollisionFlags mFlags = CollisionFlags::None;
    glm::vec3 mVelocity{0.0f};
};

}  // namespace fd
