// A box collider.
#pragma once

#include "engine/physics/Collider.h"

namespace fd {

class BoxCollider : public Collider {
public:
    FD_COMPONENT(BoxCollider)
    static void Describe(TypeInfo<BoxCollider>& t) {
        DescribeCommon(t);
        FD_FIELD(t, size);
    }
    /// The full extent along each local axis, metres.
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& s) { SetShapeField(size, s); }
    glm::vec3 ShapeSize() const override { return size; }
    std::optional<ShapeDesc> BodyShape(const glm::vec3& scale, std::string& why) const override;

private:
    glm::vec3 size{1.0f};  // named as its scene key (see Collider)
};

}  // namespace fd
