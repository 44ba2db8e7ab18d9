// A model as the engine keeps it once its file has been read and checked: meshes of primitives with
// their materials, the node tree, skins and animation clips. Read-only and shared by every object that
// shows it; nothing here names the file format it came from.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_precision.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

/// Pixels of a base colour texture, rows from the top, four bytes (RGBA) a pixel.
struct ModelTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The colour of a surface: `baseColour` times the texture (when there is one, at the vertex's uv)
/// times the vertex colour (when the primitive has them).
struct ModelMaterial {
    std::string name;
    glm::vec4 baseColour{1.0f};
    int texture = -1;  ///< index into ModelData::textures, or -1
};

/// One drawable part of a mesh: vertex arrays of one length (every array but `positions` may be
/// empty) and triangles as three indices each, all below the vertex count. A skinned primitive has
/// `joints` and `weights` both: four joints a vertex (indices into its skin's joints) and their
/// weights, which add up to 1.
struct ModelPrimitive {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colours;
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;
    std::vector<std::uint32_t> indices;
    int material = -1;  ///< index into ModelData::materials, or -1 (white)

    bool Skinned() const { return !joints.empty(); }
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

/// A node's rest pose is its translation, rotation and scale, relative to its parent.
struct ModelNode {
    std::string name;
    int parent = -1;  ///< -1 for a root
    std::vector<int> children;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;  ///< index into ModelData::meshes, or -1
    int skin = -1;  ///< index into ModelData::skins, or -1 (the mesh is then drawn with the node)
};

/// The joints a skinned mesh bends with: node indices, and for each the matrix that takes a vertex
/// from the mesh's space into the joint's.
struct ModelSkin {
    /// Joints a skin may have: the vertex shader holds this many matrices.
    static constexpr int cMaxJoints = 64;
    std::string name;
    std::vector<int> joints;
    std::vector<glm::mat4> inverseBind;  ///< one per joint
};

enum class ModelPath { Translation, Rotation, Scale };
enum class ModelInterpolation { Step, Linear, CubicSpline };

/// Key frames of one node's translation, rotation or scale. `times` rise strictly, in seconds from
/// the clip's start. `values` holds one value a key (xyz, or a rotation's xyzw), or for a cubic
/// spline three a key: in-tangent, value, out-tangent.
struct ModelChannel {
    int node = 0;
    ModelPath path = ModelPath::Translation;
    ModelInterpolation interpolation = ModelInterpolation::Linear;
    std::vector<float> times;
    std::vector<glm::vec4> values;
};

/// A clip. `duration` is its last key's time. `loop` false (the clip's extras say "loop": false)
/// plays it once and holds its last pose.
struct ModelAnimation {
    std::string name;
    float duration = 0.0f;
    bool loop = true;
    std::vector<ModelChannel> channels;
};

struct ModelData {
    std::string name;  ///< the file's name without its extension
    std::vector<ModelNode> nodes;
    /// Every node once, each after its parent (roots in file order, then depth first).
    std::vector<int> order;
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelTexture> textures;
    std::vector<ModelSkin> skins;
    std::vector<ModelAnimation> animations;

    /// The first node of that name, or -1.
    int FindNode(std::string_view nodeName) const;
    /// The animation of that name, or -1.
    int FindAnimation(std::string_view animationName) const;
};

}  // namespace fd
