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
    /// Metres.
    float Radius() const { return radius; }
    void SetRadius(float r) { SetShapeField(radius, r); }
    glm::vec3 ShapeSize() const override { return {radius, 0.0f, 0.0f}; }
    std::optional<ShapeDesc> BodyShape(const glm::vec3& scale, std::string& why) const override;

private:
    float radius = 0.5f;  // named as its scene key (see Collider)
};

}  // namespace fd
