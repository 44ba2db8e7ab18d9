// A capsule collider.
#pragma once

#include "engine/physics/Collider.h"

namespace fd {

/// Along local Y; `height` is the full height including both caps.
class CapsuleCollider : public Collider {
public:
    FD_COMPONENT(CapsuleCollider)
    static void Describe(TypeInfo<CapsuleCollider>& t) {
        DescribeCommon(t);
        FD_FIELD(t, radius);
        FD_FIELD(t, height);
    }
    glm::vec3 ShapeSize() const override { return {radius, height, 0.0f}; }
    std::span<const std::byte> ShapeBytes() const override { return BytesThrough(height); }
    std::optional<ShapeDesc> BodyShape(const glm::vec3& scale, std::string& why) const override;
    float radius = 0.5f;
    float height = 2.0f;
};

/// A capsule along local Y from a radius, full height and centre, with `scale` baked in: the radius
/// follows the larger horizontal axis, the height the vertical one (never shorter than the caps).
ShapeDesc ScaledCapsule(float radius, float height, const glm::vec3& center, const glm::vec3& scale);

}  // namespace fd
