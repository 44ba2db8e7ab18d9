// A sphere stays a sphere under any scale: the largest axis wins.
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace fd {

std::optional<ShapeDesc> SphereCollider::BodyShape(const glm::vec3& scale, std::string&) const {
    return ShapeDesc::Sphere(radius * std::max({scale.x, scale.y, scale.z}), Center() * scale);
}

}  // namespace fd
