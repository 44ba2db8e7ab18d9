// A capsule stays a capsule under any scale: the horizontal axes share the larger factor.
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace fd {

ShapeDesc ScaledCapsule(float radius, float height, const glm::vec3& center, const glm::vec3& scale) {
    const float r = radius * std::max(scale.x, scale.z);
    return ShapeDesc::Capsule(r, std::max(height * scale.y, 2.0f * r), center * scale);
}

std::optional<ShapeDesc> CapsuleCollider::BodyShape(const glm::vec3& scale, std::string&) const {
    return ScaledCapsule(radius, height, Center(), scale);
}

}  // namespace fd
