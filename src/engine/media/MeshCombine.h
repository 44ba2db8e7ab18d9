// Merges several meshes, each placed by its own matrix, into one mesh.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/media/Mesh.h"

namespace fd {

/// One piece to combine: its mesh and the matrix that takes its vertices to the combined space
/// (usually the piece's local-to-world matrix).
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 transform{1.0f};
};

/// The combined mesh and, for each piece that was left out, one line saying which and why.
struct CombineResult {
    Mesh mesh;
    std::vector<std::string> skipped;
};

/// Appends the pieces in order into one mesh with a single sub-mesh (every piece's sub-meshes
/// merged). Positions go through each matrix, normals through its inverse transpose (then are
/// normalised), uvs are copied. When some pieces have normals or uvs and others do not, the others
/// get zero normals and (0, 0) uvs so the arrays stay parallel. Pieces with no mesh, or whose mesh
/// fails Mesh::Validate, are skipped and reported in `skipped` ("piece 2: no mesh").
CombineResult CombineMeshes(std::span<const CombineInstance> pieces);

}  // namespace fd
