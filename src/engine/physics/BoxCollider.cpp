// The box's half extents and centre, scaled per axis.
#include "engine/physics/BoxCollider.h"

namespace fd {

std::optional<ShapeDesc> BoxCollider::BodyShape(const glm::vec3& scale, std::string&) const {
    return ShapeDesc::Box(0.5f * size * scale, Center() * scale);
}

}  // namespace fd
