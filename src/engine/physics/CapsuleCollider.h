// A capsule collider.
#pragma once

#include "engine/physics/Collider.h"

namespace fd {

/// Along local Y.
class CapsuleCollider : public Collider {
public:
    FD_COMPONENT(CapsuleCollider)
    static void Describe(TypeInfo<CapsuleCollider>& t) {
        DescribeCommon(t);
        FD_FIELD(t, radius);
        FD_FIELD(t, height);
    }
    /// Metres.
    float Radius() const { return radius; }
    void SetRadius(float r) { SetShapeField(radius, r); }
    /// The full height including both caps, metres.
    float Height() const { return height; }
    void SetHeight(float h) { SetShapeField(height, h); }
    glm::vec3 ShapeSize() const override { return {radius, height, 0.0f}; }
    std::optional<ShapeDesc> BodyShape(const glm::vec3& scale, std::string& why) const override;

private:
    // Named as their scene keys (see Collider).
    float radius = 0.5f;
    float height = 2.0f;
};

/// A capsule along local Y from a radius, full height and centre, with `scale` baked in: the radius
/// follows the larger horizontal axis, the height the vertical one (never shorter than the caps).
ShapeDesc ScaledCapsule(float radius, float height, const glm::vec3& center, const glm::vec3& scale);

}  // namespace fd
