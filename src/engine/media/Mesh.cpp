// Built-in meshes and the scene-file form of mesh data.
#include "engine/media/Mesh.h"

#include "engine/core/WorldLocal.h"

namespace fd {

// Builds the cube, plane and quad in code, checks mesh data, and converts a mesh field from and to
// JSON. Reading null clears the field, a string picks a built-in mesh, and an object is read key
// by key into a new mesh that must pass Validate before the field gets it. When reading fails, the
// field keeps the mesh it had. Writing gives a summary of the name and counts, not the arrays.
size_t Mesh::TriangleCount() const {
    size_t n = 0;
    // The division rounds down for each sub-mesh, so 7 indices count as 2 triangles; Validate
    // refuses such a list.
    for (const auto& s : subMeshes) n += s.size() / 3;
    return n;
}

std::vector<std::uint32_t> Mesh::AllTriangles() const {
    std::vector<std::uint32_t> all;
    for (const auto& s : subMeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

Result<void> Mesh::Validate() const {
    // Empty normals or uvs mean the mesh has none; otherwise there must be one for each position.
    if (!normals.empty() && normals.size() != positions.size())
        return Fail("normals and positions differ in count");
    if (!uvs.empty() && uvs.size() != positions.size()) return Fail("uvs and positions differ in count");
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        if (subMeshes[s].size() % 3 != 0)
            return Fail("sub-mesh " + std::to_string(s) + " is not whole triangles");
        // Indices are unsigned, so the upper bound is enough. With no positions, any index fails.
        for (auto i : subMeshes[s])
            if (i >= positions.size())
                return Fail("sub-mesh " + std::to_string(s) + " index " + std::to_string(i) +
                            " is out of range");
    }
    return {};
}

Mesh Mesh::Cube() {
    Mesh m;
    m.name = "Cube";
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<std::uint32_t> tris;
    for (const auto& n : normals) {
        // Two axes spanning the face, chosen so the winding is the same on every face.
        const glm::vec3 u = glm::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // This makes u x w equal n on each face, so the triangles below wind the same way around
        // their outward normal. For n = (1,0,0), u is (0,1,0) and w is (0,0,1).
        const glm::vec3 w = glm::cross(n, u);
        // Faces share no vertices, since each needs its own normal and uvs: 6 * 4 = 24. The third
        // face starts at 8 and adds triangles 8, 9, 10 and 8, 10, 11.
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            // For n = (1,0,0) and corner (-1,-1) this gives (0.5, -0.5, -0.5).
            m.positions.push_back(0.5f * (n + c.x * u + c.y * w));
            m.normals.push_back(n);
            // Moves the corner from -1..1 to 0..1, so each face spans the whole texture.
            m.uvs.push_back(0.5f * (c + glm::vec2(1)));
        }
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.subMeshes.push_back(std::move(tris));
    return m;
}

Mesh Mesh::Plane() {
    Mesh m;
    m.name = "Plane";
    m.positions = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    m.normals.assign(4, glm::vec3(0, 1, 0));
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The order 0, 2, 1 makes the triangle face the way its normals point: (10,0,10) x (10,0,0) is
    // (0,100,0), which is up. With 0, 1, 2 it would face down.
    m.subMeshes = {{0, 2, 1, 0, 3, 2}};
    return m;
}

Mesh Mesh::Quad() {
    Mesh m;
    m.name = "Quad";
    m.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m.normals.assign(4, glm::vec3(0, 0, -1));
    m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // As with the plane, this order agrees with the normals: (1,1,0) x (1,0,0) is (0,0,-1).
    m.subMeshes = {{0, 2, 1, 0, 3, 2}};
    return m;
}

namespace {
/// The built-in meshes a world's fields hold now (each gone once no field holds it).
struct BuiltInMeshes {
    std::weak_ptr<Mesh> cube, plane, quad;
};
const WorldLocal<BuiltInMeshes> cBuiltInMeshes;
}  // namespace

nlohmann::json Codec<std::shared_ptr<Mesh>>::Describe() {
    return {{"kind", "mesh"},
            {"builtIn", {"Cube", "Plane", "Quad"}},
            {"keys", {"name", "positions", "normals", "uvs", "subMeshes"}}};
}

Result<void> Codec<std::shared_ptr<Mesh>>::Read(const nlohmann::json& j, std::shared_ptr<Mesh>& v,
                                                LoadContext& c) {
    if (j.is_null()) {
        v.reset();
        return {};
    }
    if (j.is_string()) {
        const auto name = j.get<std::string>();
        // Every field of one world naming a built-in mesh shares one copy of it while any holds it:
        // scenes hold hundreds of cubes, and one mesh lets the window upload it once and draw them
        // together. A mesh is open to change through its field, so another world has its own.
        BuiltInMeshes* meshes = c.world ? &cBuiltInMeshes.In(*c.world) : nullptr;
        auto shared = [meshes](std::weak_ptr<Mesh> BuiltInMeshes::*slot, Mesh (*make)()) {
            // lock gives null once the last field has let go of the mesh, and a new one is then
            // built and remembered. Without a world there is nowhere to remember it, so each read
            // builds its own.
            std::shared_ptr<Mesh> m = meshes ? (meshes->*slot).lock() : nullptr;
            if (!m) {
                m = std::make_shared<Mesh>(make());
                if (meshes) meshes->*slot = m;
            }
            return m;
        };
        if (name == "Cube")
            v = shared(&BuiltInMeshes::cube, &Mesh::Cube);
        else if (name == "Plane")
            v = shared(&BuiltInMeshes::plane, &Mesh::Plane);
        else if (name == "Quad")
            v = shared(&BuiltInMeshes::quad, &Mesh::Quad);
        else
            return Fail("unknown built-in mesh '" + name + "' (Cube, Plane or Quad)");
        return {};
    }
    if (!j.is_object()) return Fail("expected a mesh name or mesh arrays");
    auto m = std::make_shared<Mesh>();
    for (auto& [key, value] : j.items()) {
        Result<void> read;
        if (key == "name")
            read = Codec<std::string>::Read(value, m->name, c);
        else if (key == "positions")
            read = Codec<std::vector<glm::vec3>>::Read(value, m->positions, c);
        else if (key == "normals")
            read = Codec<std::vector<glm::vec3>>::Read(value, m->normals, c);
        else if (key == "uvs")
            read = Codec<std::vector<glm::vec2>>::Read(value, m->uvs, c);
        else if (key == "subMeshes")
            read = Codec<std::vector<std::vector<std::uint32_t>>>::Read(value, m->subMeshes, c);
        else
            read = Fail("unknown mesh key");
        if (!read) return Fail("mesh " + key + ": " + read.Error());
    }
    // This waits until all keys are read, because they may come in any order and the counts can
    // only be compared at the end. An object with no keys passes as an empty mesh.
    if (const Result<void> valid = m->Validate(); !valid) return Fail("mesh: " + valid.Error());
    v = std::move(m);
    return {};
}

nlohmann::json Codec<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& v) {
    // An empty field is written as null, which Read turns back into an empty field.
    if (!v) return nullptr;
    return {{"name", v->name}, {"vertices", v->positions.size()}, {"triangles", v->TriangleCount()}};
}

}  // namespace fd
