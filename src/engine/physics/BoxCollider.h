// A box collider.
#pragma once

#include "engine/physics/Collider.h"

namespace fd {

/// `size` is the full extent along each local axis, metres.
class BoxCollider : public Collider {
public:
    FD_COMPONENT(BoxCollider)
    static void Describe(TypeInfo<BoxCollider>& t) {
        DescribeCommon(t);
        FD_FIELD(t, size);
    }
    glm::vec3 ShapeSize() const override { return size; }
    std::span<const std::byte> ShapeBytes() const override { return BytesThrough(size); }
    std::optional<ShapeDesc> BodyShape(const glm::vec3& scale, std::string& why) const override;
    glm::vec3 size{1.0f};
};

}  // namespace fd
