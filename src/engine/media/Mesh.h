// Triangle mesh data (positions, normals, uvs, sub-meshes) and how a scene file writes it.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/core/Reflection.h"

namespace fd {

/// Vertex arrays of equal length (normals and uvs may be empty); each sub-mesh is a list of
/// triangle indices (three per triangle) into the vertex arrays.
struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::vector<std::uint32_t>> subMeshes;

    size_t TriangleCount() const;
    /// Every sub-mesh's indices in one list.
    std::vector<std::uint32_t> AllTriangles() const;
    /// Succeeds when the arrays agree and every index is in range; else fails saying what is wrong.
    Result<void> Validate() const;

    /// Unit cube centred on the origin (24 vertices, one sub-mesh).
    static Mesh Cube();
    /// 10 x 10 m plane on XZ facing +Y, centred on the origin.
    static Mesh Plane();
    /// 1 x 1 m quad on XY facing -Z.
    static Mesh Quad();
};

/// A mesh field: a built-in name ("Cube", "Plane", "Quad": one mesh shared by every field that names
/// it while any holds it, so never changed in place) or inline arrays
/// {"positions": [[x,y,z],...], "normals": [...], "uvs": [[u,v],...], "subMeshes": [[i,j,k,...]]}.
template <>
struct Codec<std::shared_ptr<Mesh>> {
    static Result<void> Read(const nlohmann::json& j, std::shared_ptr<Mesh>& v, LoadContext& c);
    static nlohmann::json Write(const std::shared_ptr<Mesh>& v);
    /// {"kind": "mesh", "builtIn": [names], "keys": [keys of the inline form]}.
    static nlohmann::json Describe();
};

}  // namespace fd
