// Mesh combining for static groups: one vertex array, one sub-mesh, pieces in the given order.
#include "engine/media/MeshCombine.h"

namespace fd {

CombineResult CombineMeshes(std::span<const CombineInstance> pieces) {
    CombineResult result;
    std::vector<const CombineInstance*> usable;
    bool anyNormals = false;
    bool anyUvs = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const CombineInstance& piece = pieces[i];
        if (!piece.mesh) {
            result.skipped.push_back("piece " + std::to_string(i) + ": no mesh");
            continue;
        }
        if (const Result<void> valid = piece.mesh->Validate(); !valid) {
            result.skipped.push_back("piece " + std::to_string(i) + " (" + piece.mesh->name +
                                     "): " + valid.Error());
            continue;
        }
        anyNormals = anyNormals || !piece.mesh->normals.empty();
        anyUvs = anyUvs || !piece.mesh->uvs.empty();
        usable.push_back(&piece);
    }

    Mesh& out = result.mesh;
    out.name = "Combined Mesh";
    out.subMeshes.emplace_back();
    std::vector<std::uint32_t>& triangles = out.subMeshes.front();
    for (const CombineInstance* piece : usable) {
        const Mesh& m = *piece->mesh;
        const auto base = static_cast<std::uint32_t>(out.positions.size());
        // Normals need the inverse transpose so that non-uniform scale keeps them perpendicular.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(piece->transform)));
        for (size_t v = 0; v < m.positions.size(); ++v) {
            out.positions.push_back(glm::vec3(piece->transform * glm::vec4(m.positions[v], 1.0f)));
            if (anyNormals) {
                glm::vec3 n(0.0f);
                if (!m.normals.empty()) {
                    n = normalMatrix * m.normals[v];
                    const float len = glm::length(n);
                    n = len > 0.0f ? n / len : glm::vec3(0.0f);
                }
                out.normals.push_back(n);
            }
            if (anyUvs) out.uvs.push_back(m.uvs.empty() ? glm::vec2(0.0f) : m.uvs[v]);
        }
        // A mirroring matrix turns faces inside out; swapping two corners of each triangle keeps them
        // facing the way their normals say.
        const bool mirrored = glm::determinant(glm::mat3(piece->transform)) < 0.0f;
        for (const auto& sub : m.subMeshes) {
            for (size_t t = 0; t + 2 < sub.size(); t += 3) {
                triangles.push_back(base + sub[t]);
                triangles.push_back(base + sub[mirrored ? t + 2 : t + 1]);
                triangles.push_back(base + sub[mirrored ? t + 1 : t + 2]);
            }
        }
    }
    return result;
}

}  // namespace fd
