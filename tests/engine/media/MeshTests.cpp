// A mesh field naming a built-in mesh: every field of one world naming it holds one shared mesh while any
// holds it, and each world has its own.
#include <gtest/gtest.h>

#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

namespace fd::test {
namespace {

std::shared_ptr<Mesh> Read(const nlohmann::json& j, World* world, std::string* error = nullptr) {
    LoadContext context;
    context.world = world;
    std::shared_ptr<Mesh> mesh;
    const Result<void> read = Codec<std::shared_ptr<Mesh>>::Read(j, mesh, context);
    if (error) *error = read.Error();
    return mesh;
}

TEST(MeshField, FieldsNamingOneBuiltInMeshShareItUntilTheLastLetsGo) {
    WorldFixture f;
    for (const char* name : {"Cube", "Plane", "Quad"}) {
        std::shared_ptr<Mesh> a = Read(name, &f.world), b = Read(name, &f.world);
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a, b) << name << ": one mesh for both fields";
        EXPECT_EQ(a->name, name);
        EXPECT_EQ(a->Validate().Error(), "");
        // Once no field holds it, the next field gets a fresh one, equal to the first.
        const Mesh copy = *a;
        const std::weak_ptr<Mesh> gone = a;
        a.reset();
        b.reset();
        EXPECT_TRUE(gone.expired()) << name;
        const std::shared_ptr<Mesh> again = Read(name, &f.world);
        EXPECT_EQ(again->positions, copy.positions);
        EXPECT_EQ(again->subMeshes, copy.subMeshes);
    }
}

TEST(MeshField, InlineMeshesAreEachTheirOwnAndAnUnknownNameIsRefused) {
    WorldFixture f;
    EXPECT_NE(Read("Cube", &f.world), Read("Plane", &f.world)) << "each name has its own mesh";
    const nlohmann::json inline_ = {{"positions", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
                                    {"subMeshes", {{0, 1, 2}}}};
    EXPECT_NE(Read(inline_, &f.world), Read(inline_, &f.world));
    EXPECT_NE(Read("Cube", nullptr), Read("Cube", nullptr)) << "read for no world, a mesh is its own";
    std::string error;
    EXPECT_FALSE(Read("Sphere", &f.world, &error));
    EXPECT_EQ(error, "unknown built-in mesh 'Sphere' (Cube, Plane or Quad)");
}

// Two worlds in one process (the game and an audit of a scene beside it) each load a scene with a
// cube: a change one world's code makes to its cube through the field is not seen by the other's.
TEST(MeshField, EachWorldHasItsOwnBuiltInMeshes) {
    TempDir dir("fd_mesh_worlds");
    const auto file = dir.path / "Cubes.scene.json";
    WriteFile(file, R"({"objects":[{"name":"Box","components":[{"type":"MeshFilter","mesh":"Cube"}]},
        {"name":"Crate","components":[{"type":"MeshFilter","mesh":"Cube"}]}]})");
    WorldFixture game, audit;
    ASSERT_EQ(game.world.LoadSceneFile(file, "Cubes").Error(), "");
    ASSERT_EQ(audit.world.LoadSceneFile(file, "Cubes").Error(), "");
    auto mesh = [](World& w, const char* path) -> Mesh* {
        const SceneObject* o = w.Find(path);
        const MeshFilter* filter = o ? o->GetComponent<MeshFilter>() : nullptr;
        return filter ? filter->mesh.get() : nullptr;
    };
    Mesh* box = mesh(game.world, "Box");
    Mesh* auditBox = mesh(audit.world, "Box");
    Mesh* auditCrate = mesh(audit.world, "Crate");
    ASSERT_TRUE(box && auditBox && auditCrate);
    EXPECT_EQ(box, mesh(game.world, "Crate")) << "one cube within a world";
    ASSERT_NE(box, auditBox) << "a cube of each world's own";
    const glm::vec3 corner = auditBox->positions[0];
    box->positions[0] = {9, 9, 9};
    EXPECT_EQ(auditCrate->positions[0], corner);
}

}  // namespace
}  // namespace fd::test
