// A sphere collider.
#pragma once

#include "engine/physics/Collider.h"

namespace fd {

/// The radius is scaled by the largest of the object's scale axes.
class SphereCollider : public Collider {
public:
    FD_COMPONENT(SphereCollider)
    static void Describe(TypeInfo<SphereCollider>& t) {
        DescribeCommon(t);
        FD_FIELD(t, radius);
    }
    glm::vec3 ShapeSize() const override { return {radius, 0.0f, 0.0f}; }
    std::span<const std::byte> ShapeBytes() const override { return BytesThrough(radius); }
    std::optional<ShapeDesc> BodyShape(const glm::vec3& scale, std::string& why) const override;
    float radius = 0.5f;
};

}  // namespace fd
