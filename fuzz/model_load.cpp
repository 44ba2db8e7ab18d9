// Any bytes as a .glb model. Loading never crashes, hangs or reads out of range: it gives a model or a
// refusal that names the file, never both; and every index a model holds is inside what it indexes, so
// the code that draws and animates it can trust it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "engine/media/ModelLoader.h"
#include "engine/media/PoseSampler.h"

namespace {

using fd::fuzz::Check;

// The arrays passed here are optional per-vertex data: absent altogether is fine, but a partly
// filled one is not. With n = 3, sizes 0 and 3 pass and size 2 fails.
template <class V>
bool SizeIsNoneOr(const std::vector<V>& v, std::size_t n) {
    return v.empty() || v.size() == n;
}

// Each failed Check aborts, so a later line may rely on what an earlier one established; keep
// range checks ahead of the lookups that use them.
void CheckModel(const fd::ModelData& m) {
    const std::size_t nodes = m.nodes.size();
    Check(m.order.size() == nodes, "the node order is not every node once");
    // Equal lengths plus no repeats prove that the order is a permutation: with 3 nodes, {0, 0, 1}
    // has the right length but stops at the second 0.
    std::vector<bool> seen(nodes, false);
    for (int i : m.order) {
        Check(i >= 0 && static_cast<std::size_t>(i) < nodes && !seen[static_cast<std::size_t>(i)],
              "a bad node order");
        const int parent = m.nodes[static_cast<std::size_t>(i)].parent;
        // The node is marked seen only after this test, so a node that is its own parent, or part
        // of a parent cycle, fails here. A negative parent marks a root.
        Check(parent < 0 || seen[static_cast<std::size_t>(parent)], "a child ordered before its parent");
        seen[static_cast<std::size_t>(i)] = true;
    }
    for (const fd::ModelMesh& mesh : m.meshes)
        for (const fd::ModelPrimitive& p : mesh.primitives) {
            // The position count is the reference length. Weights are compared with joints
            // instead, so the two are either both empty or both n long.
            const std::size_t n = p.positions.size();
            Check(n > 0 && SizeIsNoneOr(p.normals, n) && SizeIsNoneOr(p.uvs, n) &&
                      SizeIsNoneOr(p.colours, n) && SizeIsNoneOr(p.joints, n) &&
                      p.weights.size() == p.joints.size(),
                  "vertex arrays of different lengths");
            // A primitive without indices passes, since 0 is a multiple of 3.
            Check(p.indices.size() % 3 == 0, "indices that are not whole triangles");
            for (std::uint32_t k : p.indices) Check(k < n, "an index past the vertices");
            // Only the upper bound is tested, so a negative material is accepted. The cast keeps
            // the comparison signed; against an unsigned size, -1 would turn into a huge number
            // and fail.
            Check(p.material < static_cast<int>(m.materials.size()), "a material past the list");
        }
    for (const fd::ModelMaterial& mat : m.materials)
        Check(mat.texture < static_cast<int>(m.textures.size()), "a texture past the list");
    for (const fd::ModelTexture& t : m.textures)
        Check(t.width > 0 && t.height > 0 &&
                  t.rgba.size() == static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4,
              "a texture whose pixels do not match its size");
    for (const fd::ModelNode& node : m.nodes) {
        Check(node.mesh < static_cast<int>(m.meshes.size()) && node.skin < static_cast<int>(m.skins.size()),
              "a node naming a mesh or skin past the list");
        // A negative skin is allowed and has no joint list to look up, so the node is done.
        if (node.skin < 0) continue;
        const std::size_t joints = m.skins[static_cast<std::size_t>(node.skin)].joints.size();
        for (const fd::ModelPrimitive& p : m.meshes[static_cast<std::size_t>(node.mesh)].primitives)
            for (const auto& j : p.joints)
                for (int c = 0; c < 4; ++c) Check(j[c] < joints, "a vertex joint past its skin");
    }
    for (const fd::ModelSkin& s : m.skins) {
        Check(!s.joints.empty() && s.joints.size() <= fd::ModelSkin::cMaxJoints, "a skin's joint count");
        Check(s.inverseBind.size() == s.joints.size(), "inverse bind matrices do not match the joints");
        for (int j : s.joints) Check(j >= 0 && static_cast<std::size_t>(j) < nodes, "a joint past the nodes");
    }
    for (const fd::ModelAnimation& a : m.animations)
        for (const fd::ModelChannel& c : a.channels) {
            Check(c.node >= 0 && static_cast<std::size_t>(c.node) < nodes, "a channel past the nodes");
            // A cubic spline key stores an in-tangent, a value and an out-tangent, so 4 keys need
            // 12 values; other interpolations need 4.
            const std::size_t per = c.interpolation == fd::ModelInterpolation::CubicSpline ? 3 : 1;
            Check(!c.times.empty() && c.values.size() == c.times.size() * per,
                  "keys and values do not match");
            // Calling back() relies on the check above having ruled out an empty list.
            Check(c.times.back() <= a.duration, "a key after the clip's end");
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fd::ModelLoad load = fd::LoadModelBytes(std::span<const std::uint8_t>(data, size), "fuzz.glb");
    Check(load.Ok() ? load.Value() != nullptr : !load.Error().empty(),
          "a load with no model, or a refusal with no reason");
    if (!load) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        Check(load.Error().rfind("fuzz.glb: ", 0) == 0,
              "a refusal that does not name the file: " + load.Error());
        return 0;
    }
    CheckModel(*load.Value());
    // Every clip sampled across its length, alone and over another on a masked layer: poses stay finite.
    const fd::ModelData& m = *load.Value();
    // The sampler and the pose vector are reused for every clip and time, so anything one sample
    // leaves behind meets the next one.
    fd::PoseSampler sampler;
    std::vector<fd::NodePose> pose;
    for (std::size_t a = 0; a < m.animations.size(); ++a)
        for (float t : {-1.0f, 0.0f, 0.37f, 1.0f, 1e6f}) {
            const int clip = static_cast<int>(a);
            // The last number of the second layer cycles through -1 and every node index: with 3
            // nodes, clips 0 to 4 give -1, 0, 1, 2, -1. The + 1 in the divisor also avoids a
            // division by zero when there are no nodes.
            const fd::PoseLayer layers[] = {
                {{{clip, t, 0.6f}, {0, t * 0.5f, 0.7f}}, -1},
                {{{clip, t, 0.5f}}, static_cast<int>(a % (m.nodes.size() + 1)) - 1}};
            sampler.Sample(m, layers, pose);
            Check(pose.size() == m.nodes.size(), "a pose without every node");
            // One sum stands for several tests, because a NaN or infinity in any term makes the
            // total non-finite.
            for (const fd::NodePose& p : pose)
                Check(std::isfinite(p.translation.x + p.translation.y + p.translation.z + p.rotation.w +
                                    p.scale.x),
                      "a pose that is not finite");
        }
    return 0;
}
