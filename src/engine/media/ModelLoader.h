// Reads binary glTF 2.0 files (.glb) into the engine's ModelData, refusing any file that is damaged
// or asks for more than the engine draws, with a message that names the file and what is wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/base/Result.h"
#include "engine/media/ModelData.h"

namespace fd {

/// A model read, or why not.
using ModelLoad = Result<std::shared_ptr<const ModelData>>;

/// Limits a file must keep to.
struct ModelLimits {
    static constexpr std::uint64_t cMaxFileBytes = 64u << 20;
    static constexpr int cMaxNodes = 4096;
    static constexpr int cMaxTextureSide = 2048;
};

/// What is read: triangles (indexed or not) with POSITION, and NORMAL, TEXCOORD_0, COLOR_0,
/// JOINTS_0 + WEIGHTS_0 when present; materials' base colour factor and base colour texture (PNG or
/// JPEG inside the file); the node tree (TRS or matrices); skins of at most ModelSkin::cMaxJoints
/// joints; animations of translation, rotation and scale with STEP, LINEAR or CUBICSPLINE keys.
/// Morph targets and cameras are left out. Nothing outside the file is read: a buffer or image with
/// an external URI is refused.
///
/// Refused, with "LABEL: ..." naming the part at fault: a file that is not binary glTF 2.0 or whose
/// chunks do not fit it; an index to anything (buffer, view, accessor, node, mesh, skin, material,
/// texture, image, sampler) outside its list; an accessor whose offset, stride and count reach past its
/// buffer view, or a view past its buffer; an attribute of the wrong type or a count that differs from
/// POSITION's; a triangle index past the vertex count; primitives that are not triangles; sparse
/// accessors; a joint index past its skin's joints, weights that are negative or add up to nothing;
/// a node with two parents or in a cycle; numbers that are not finite; key times that do not rise.
///
/// glTF's right-handed axes (+X left of a model facing +Z) become the engine's left-handed ones (+X
/// right): X is mirrored in positions, normals, rotations, matrices and keys.
ModelLoad LoadModelBytes(std::span<const std::uint8_t> bytes, const std::string& label);

/// Reads `file` whole and then as LoadModelBytes, its path as the label. The model's name is the
/// file's name without its extension.
ModelLoad LoadModelFile(const std::filesystem::path& file);

}  // namespace fd
