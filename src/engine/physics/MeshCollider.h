// A static triangle-mesh collider for level geometry.
#pragma once

#include "engine/physics/Collider.h"

namespace fd {

/// Static level geometry from the object's MeshFilter (a collider without a mesh gets no body).
class MeshCollider : public Collider {
public:
    FD_COMPONENT(MeshCollider)
    static void Describe(TypeInfo<MeshCollider>& t) { DescribeCommon(t); }
    std::optional<ShapeDesc> BodyShape(const glm::vec3& scale, std::string& why) const override;
};

}  // namespace fd
