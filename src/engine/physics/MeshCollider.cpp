// The mesh's vertices with the object's scale, and its triangles as they are.
#include "engine/physics/MeshCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/media/MeshFilter.h"

namespace fd {

std::optional<ShapeDesc> MeshCollider::BodyShape(const glm::vec3& scale, std::string& why) const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) {
        why = "MeshCollider on " + Object().Path() + " has no MeshFilter mesh";
        return std::nullopt;
    }
    std::vector<glm::vec3> vertices;
    vertices.reserve(filter->mesh->positions.size());
    for (const auto& p : filter->mesh->positions) vertices.push_back(p * scale);
    return ShapeDesc::Mesh(std::move(vertices), filter->mesh->AllTriangles());
}

}  // namespace fd
