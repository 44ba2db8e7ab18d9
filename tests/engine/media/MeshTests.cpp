// A mesh field naming a built-in mesh: every field naming it holds one shared mesh while any holds it.
#include <gtest/gtest.h>

#include "engine/media/Mesh.h"

namespace fd::test {
namespace {

std::shared_ptr<Mesh> Read(const nlohmann::json& j, std::string* error = nullptr) {
    LoadContext context;
    std::shared_ptr<Mesh> mesh;
    const Result<void> read = Codec<std::shared_ptr<Mesh>>::Read(j, mesh, context);
    if (error) *error = read.Error();
    return mesh;
}

TEST(MeshField, FieldsNamingOneBuiltInMeshShareItUntilTheLastLetsGo) {
    for (const char* name : {"Cube", "Plane", "Quad"}) {
        std::shared_ptr<Mesh> a = Read(name), b = Read(name);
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
        const std::shared_ptr<Mesh> again = Read(name);
        EXPECT_EQ(again->positions, copy.positions);
        EXPECT_EQ(again->subMeshes, copy.subMeshes);
    }
}

TEST(MeshField, InlineMeshesAreEachTheirOwnAndAnUnknownNameIsRefused) {
    EXPECT_NE(Read("Cube"), Read("Plane")) << "each name has its own mesh";
    const nlohmann::json inline_ = {{"positions", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {"subMeshes", {{0, 1, 2}}}};
    EXPECT_NE(Read(inline_), Read(inline_));
    std::string error;
    EXPECT_FALSE(Read("Sphere", &error));
    EXPECT_EQ(error, "unknown built-in mesh 'Sphere' (Cube, Plane or Quad)");
}

}  // namespace
}  // namespace fd::test
