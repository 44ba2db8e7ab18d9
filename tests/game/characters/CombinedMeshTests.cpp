// Static mesh combining: what is collected, how the pieces are placed, and what is left afterwards.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "CharacterWorld.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshCombine.h"
#include "engine/media/MeshFilter.h"
#include "game/characters/CombinedMesh.h"

namespace fd::test {
namespace {

// Checks mesh combining at two levels: the CombinedMesh component on a hierarchy of objects, and
// the CombineMeshes function on bare pieces with matrices. The component tests build their objects
// inactive, fill in meshes and fields, then activate the parent. That activation does the merge,
// so no frame is stepped. Expected positions use matrices read before activation, because the
// merge also gives the parent a new transform. The function tests compare indices, normals and
// skip reasons directly, without a world.
std::shared_ptr<Mesh> Shared(Mesh m) {
    return std::make_shared<Mesh>(std::move(m));
}

/// One triangle whose first vertex sits at `at`, facing -Z, with distinct uvs.
Mesh Triangle(const glm::vec3& at, const std::string& name) {
    Mesh m;
    m.name = name;
    m.positions = {at, at + glm::vec3(1, 0, 0), at + glm::vec3(0, 1, 0)};
    m.normals.assign(3, glm::vec3(0, 0, -1));
    m.uvs = {{0, 0}, {1, 0}, {0, 1}};
    m.subMeshes = {{0, 1, 2}};
    return m;
}

// Uses w = 1 so that the matrix's translation counts; with w = 0 a vertex would turn and scale but
// not move.
glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// A group as the scenes build it: a parent with its own piece, an active child (with an active
// grandchild), an inactive child and a child with no mesh.
struct Group {
    // Leaves the parent inactive on return, so nothing is merged until Combine() has set the
    // component's fields. The objects belong to the world passed in, which must outlive the group.
    explicit Group(CharacterWorld& w) {
        parent = &w.Make("Props", {2, 0, 0});
        parent->GetTransform().SetEulerAngles({0, 90, 0});
        parent->AddComponent<MeshFilter>().mesh = parentMesh;
        table = &w.Make("Table", {0, 0, 3}, &parent->GetTransform());
        // An uneven scale below a turned parent: the cup under the table must pick up both, which
        // a merge using just a piece's own local transform would miss.
        table->GetTransform().SetLocalScale({2, 1, 1});
        table->AddComponent<MeshFilter>().mesh = tableMesh;
        cup = &w.Make("Cup", {0, 1, 0}, &table->GetTransform());
        cup->AddComponent<MeshFilter>().mesh = cupMesh;
        stored = &w.Make("Stored", {0, 0, -3}, &parent->GetTransform());
        stored->AddComponent<MeshFilter>().mesh = storedMesh;
        empty = &w.Make("Empty", {}, &parent->GetTransform());
        // Make() builds objects switched off; everything but "Stored" is switched back on.
        CharacterWorld::Activate(*table);
        CharacterWorld::Activate(*cup);
        CharacterWorld::Activate(*empty);
        // Read before the merge, which overwrites the parent's position, rotation and scale; read
        // later, these would no longer describe where the pieces stood.
        parentMatrix = parent->GetTransform().LocalToWorldMatrix();
        tableMatrix = table->GetTransform().LocalToWorldMatrix();
        cupMatrix = cup->GetTransform().LocalToWorldMatrix();
    }
    // Adds the component while the parent is still inactive, so the three fields are in place when
    // activation runs the merge. Set after Activate, they would come too late and the default zero
    // scale would be used.
    CombinedMesh& Combine(const glm::vec3& position, const glm::vec3& scale, const glm::vec3& rotation) {
        auto& c = parent->AddComponent<CombinedMesh>();
        c.givenposition = position;
        c.givenscale = scale;
        c.givenrotation = rotation;
        CharacterWorld::Activate(*parent);
        return c;
    }

    // These initialisers run before the constructor's body, which hands the meshes to the filters.
    // Keeping a shared pointer here lets a test check later that the source meshes were not
    // altered.
    std::shared_ptr<Mesh> parentMesh = Shared(Triangle({0, 0, 0}, "parent"));
    std::shared_ptr<Mesh> tableMesh = Shared(Triangle({0, 0, 0}, "table"));
    // Starts off the origin, so a wrong rotation or scale shows in its first vertex too.
    std::shared_ptr<Mesh> cupMesh = Shared(Triangle({0, 0, 1}, "cup"));
    std::shared_ptr<Mesh> storedMesh = Shared(Mesh::Cube());
    SceneObject *parent, *table, *cup, *stored, *empty;
    glm::mat4 parentMatrix, tableMatrix, cupMatrix;
};

TEST(CombinedMesh, MergesOwnAndActiveDescendantsInHierarchyOrderInWorldSpace) {
    CharacterWorld w;
    Group g(w);
    g.Combine({0, 0, 0}, {1, 1, 1}, {0, 0, 0});

    const Mesh& merged = MeshOf(*g.parent);
    // Three triangles of three vertices make 9. The stored piece is a cube, so including it by
    // mistake would change the count. The assertion also guards the indexing in the loop below.
    ASSERT_EQ(merged.positions.size(), 9u) << "own piece, table and cup; the stored cube is left out";
    ASSERT_EQ(merged.subMeshes.size(), 1u);
    const std::shared_ptr<Mesh> order[] = {g.parentMesh, g.tableMesh, g.cupMesh};
    const glm::mat4 matrices[] = {g.parentMatrix, g.tableMatrix, g.cupMatrix};
    // Pieces lie one after another in the merged arrays: vertex 1 of the cup (piece 2) is at 2 * 3
    // + 1 = 7.
    for (size_t piece = 0; piece < 3; ++piece)
        for (size_t v = 0; v < 3; ++v)
            ExpectVec(merged.positions[piece * 3 + v], Apply(matrices[piece], order[piece]->positions[v]),
                      1e-4f, "piece " + std::to_string(piece) + " vertex " + std::to_string(v));
    // The parent's first vertex is its origin, (2, 0, 0) in the world.
    ExpectVec(merged.positions[0], {2, 0, 0});
    // Each triangle's 0, 1, 2 is shifted by the vertices before it, giving offsets 0, 3 and 6. No
    // matrix here mirrors, so the corner order stays as it was.
    EXPECT_EQ(merged.subMeshes[0], (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(merged.Validate().Error(), "");
}

TEST(CombinedMesh, HidesThePiecesKeepsTheParentActiveAndLeavesInactiveChildrenAlone) {
    CharacterWorld w;
    Group g(w);
    g.Combine({0, 0, 0}, {1, 1, 1}, {0, 0, 0});

    EXPECT_TRUE(g.parent->ActiveSelf());
    EXPECT_FALSE(g.table->ActiveSelf());
    // Tests the cup's own flag. Being hidden through the inactive table would not be enough to
    // pass.
    EXPECT_FALSE(g.cup->ActiveSelf());
    EXPECT_TRUE(g.empty->ActiveSelf()) << "no mesh filter, nothing to hide";
    EXPECT_FALSE(g.stored->ActiveSelf());
    EXPECT_EQ(Comp<MeshFilter>(*g.stored).mesh, g.storedMesh);
    // The parent gets a new mesh; the shared piece it had is untouched.
    EXPECT_NE(Comp<MeshFilter>(*g.parent).mesh, g.parentMesh);
    EXPECT_EQ(g.parentMesh->positions.size(), 3u);
    EXPECT_EQ(Comp<MeshFilter>(*g.table).mesh, g.tableMesh);
}

TEST(CombinedMesh, PlacesTheParentAtTheGivenScaleRotationAndPosition) {
    CharacterWorld w;
    Group g(w);
    // The group starts at (2, 0, 0) with a yaw of 90, so these values show that the old transform
    // is replaced, not added to: a sum would give x = 6 and a yaw of 135.
    g.Combine({4, 5, 6}, {1, 2, 1}, {0, 45, 0});
    Transform& t = g.parent->GetTransform();
    ExpectVec(t.LocalPosition(), {4, 5, 6});
    ExpectVec(t.LocalScale(), {1, 2, 1});
    EXPECT_NEAR(t.EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(t.EulerAngles().x, 0.0f, 1e-3f);
}

TEST(CombinedMesh, DefaultGivenScaleShrinksTheGroupToNothing) {
    CharacterWorld w;
    Group g(w);
    // Added directly instead of through Combine(), which would set the scale; the point is what
    // activation does with untouched fields.
    auto& c = g.parent->AddComponent<CombinedMesh>();
    CharacterWorld::Activate(*g.parent);
    EXPECT_EQ(c.givenscale, glm::vec3(0.0f));
    ExpectVec(g.parent->GetTransform().LocalScale(), {0, 0, 0});
    ExpectVec(g.parent->GetTransform().LocalPosition(), {0, 0, 0});
}

TEST(CombinedMesh, ParentWithoutChildrenEndsWithItsOwnMeshTransformed) {
    CharacterWorld w;
    SceneObject& lamp = w.Make("Lamp", {0, 1, 0});
    lamp.GetTransform().SetLocalScale({2, 2, 2});
    auto cube = Shared(Mesh::Cube());
    lamp.AddComponent<MeshFilter>().mesh = cube;
    // Taken while the lamp still has its scale of 2 and height of 1. A vertex at y = 0.5 must end
    // up at 2 * 0.5 + 1 = 2 in the merged mesh.
    const glm::mat4 matrix = lamp.GetTransform().LocalToWorldMatrix();
    auto& c = lamp.AddComponent<CombinedMesh>();
    c.givenscale = {1, 1, 1};
    CharacterWorld::Activate(lamp);

    EXPECT_TRUE(lamp.ActiveInHierarchy());
    const Mesh& merged = MeshOf(lamp);
    // Must hold before the loop, which indexes both arrays with the cube's count.
    ASSERT_EQ(merged.positions.size(), cube->positions.size());
    for (size_t v = 0; v < cube->positions.size(); ++v)
        ExpectVec(merged.positions[v], Apply(matrix, cube->positions[v]));
    EXPECT_EQ(merged.TriangleCount(), cube->TriangleCount());
    EXPECT_EQ(merged.uvs, cube->uvs);
}

TEST(CombinedMesh, WithoutAMeshFilterOnTheParentLogsTheFaultAfterHidingThePieces) {
    CharacterWorld w;
    SceneObject& group = w.Make("Group");
    SceneObject& piece = w.Make("Piece", {}, &group.GetTransform());
    piece.AddComponent<MeshFilter>().mesh = Shared(Mesh::Quad());
    CharacterWorld::Activate(piece);
    // The group has this component but no MeshFilter, so there is nowhere to put the merged mesh.
    group.AddComponent<CombinedMesh>().givenscale = {1, 1, 1};
    CharacterWorld::Activate(group);
    EXPECT_EQ(w.Errors("Group: CombinedMesh needs a MeshFilter on its own object"), 1);
    // The piece is already off when the fault is raised, so a failed merge leaves the group with
    // nothing visible from it.
    EXPECT_FALSE(piece.ActiveSelf());
}

TEST(CombineMeshes, MergesSubMeshesWithIndicesShiftedPastEarlierPieces) {
    Mesh twoParts = Mesh::Quad();
    // The quad's two triangles are split over two submeshes, to show that the result still has a
    // single one.
    twoParts.subMeshes = {{0, 2, 1}, {0, 3, 2}};
    const CombineInstance pieces[] = {{Shared(Mesh::Quad()), glm::mat4(1.0f)},
                                      {Shared(twoParts), glm::mat4(1.0f)}};
    const CombineResult r = CombineMeshes(pieces);
    EXPECT_TRUE(r.skipped.empty());
    ASSERT_EQ(r.mesh.subMeshes.size(), 1u);
    // The second quad's indices move up by the first one's 4 vertices: 0, 2, 1 becomes 4, 6, 5 and
    // 0, 3, 2 becomes 4, 7, 6. Both of its submeshes get the same shift, since they share one
    // vertex array.
    EXPECT_EQ(r.mesh.subMeshes[0], (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}));
    EXPECT_EQ(r.mesh.positions.size(), 8u);
    EXPECT_EQ(r.mesh.Validate().Error(), "");
}

TEST(CombineMeshes, AMirroringMatrixSwapsTriangleCornersSoFacesStillMatchTheirNormals) {
    // A negative determinant turns the winding round, so triangles copied unchanged would face
    // away from their normals.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    const CombineInstance pieces[] = {{Shared(Mesh::Quad()), mirror}};
    const CombineResult r = CombineMeshes(pieces);
    ASSERT_EQ(r.mesh.subMeshes.size(), 1u);
    // The quad's 0, 2, 1 and 0, 3, 2 come out with their last two corners exchanged.
    EXPECT_EQ(r.mesh.subMeshes[0], (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    // The face's winding normal agrees with the stored normal, as it did before mirroring.
    const auto& p = r.mesh.positions;
    const glm::vec3 faceNormal = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
    const Mesh quad = Mesh::Quad();
    // Takes the corners in the order of the unmirrored triangle 0, 2, 1, while the face normal
    // above follows the swapped 0, 1, 2. Each cross product thus uses its own mesh's index order,
    // and the two dot products can be compared.
    const glm::vec3 before = glm::normalize(
        glm::cross(quad.positions[2] - quad.positions[0], quad.positions[1] - quad.positions[0]));
    EXPECT_NEAR(glm::dot(faceNormal, r.mesh.normals[0]), glm::dot(before, quad.normals[0]), 1e-5f);
}

TEST(CombineMeshes, NormalsFollowRotationAndStayPerpendicularUnderUnevenScale) {
    // A 45-degree slope in the XY plane; stretched 3x along X its normal must tilt, not stretch.
    Mesh slope;
    slope.positions = {{0, 0, 0}, {1, 1, 0}, {0, 0, 1}};
    // Perpendicular to the edge (1, 1, 0). With X stretched by 3 the edge is (3, 1, 0); a normal
    // scaled the same way, (-3, 1, 0), gives a dot product of -8, while the inverse scale gives
    // (-1/3, 1, 0) and 0.
    const glm::vec3 n = glm::normalize(glm::vec3(-1, 1, 0));
    slope.normals.assign(3, n);
    slope.subMeshes = {{0, 1, 2}};

    struct Case {
        const char* name;
        glm::mat4 matrix;
    };
    const Case cases[] = {
        {"yaw 90", glm::mat4_cast(EulerToQuat({0, 90, 0}))},
        {"stretch x3 along X", glm::scale(glm::mat4(1.0f), glm::vec3(3, 1, 1))},
        {"moved and stretched",
         glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0)), glm::vec3(3, 1, 1))},
    };
    for (const auto& c : cases) {
        const CombineInstance piece[] = {{Shared(slope), c.matrix}};
        const Mesh out = CombineMeshes(piece).mesh;
        ASSERT_EQ(out.normals.size(), 3u) << c.name;
        // Differences of positions cancel the translation, so the moved case also shows that a
        // normal does not pick up the offset.
        const glm::vec3 edge = out.positions[1] - out.positions[0];
        const glm::vec3 across = out.positions[2] - out.positions[0];
        EXPECT_NEAR(glm::length(out.normals[0]), 1.0f, 1e-5f) << c.name;
        EXPECT_NEAR(glm::dot(out.normals[0], edge), 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(glm::dot(out.normals[0], across), 0.0f, 1e-5f) << c.name;
    }
    // Unit length and right angles would also hold for a flipped normal; comparing with the
    // rotated original settles the sign.
    const CombineInstance turned[] = {{Shared(slope), cases[0].matrix}};
    ExpectVec(CombineMeshes(turned).mesh.normals[0], EulerToQuat({0, 90, 0}) * n, 1e-5f);
}

TEST(CombineMeshes, FillsMissingNormalsAndUvsAndSkipsBrokenPiecesWithAReason) {
    Mesh bare;
    bare.name = "bare";
    bare.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bare.subMeshes = {{0, 1, 2}};
    Mesh broken = bare;
    broken.name = "broken";
    // Index 7 is past the three vertices, which makes this piece invalid while its arrays are
    // otherwise the same as the bare one's.
    broken.subMeshes = {{0, 1, 7}};
    const CombineInstance pieces[] = {{Shared(bare), glm::mat4(1.0f)},
                                      {nullptr, glm::mat4(1.0f)},
                                      {Shared(broken), glm::mat4(1.0f)},
                                      {Shared(Mesh::Quad()), glm::mat4(1.0f)}};
    const CombineResult r = CombineMeshes(pieces);
    ASSERT_EQ(r.skipped.size(), 2u);
    // Piece numbers count from zero over the input, including the skipped ones, so they match the
    // position in the array passed in.
    EXPECT_EQ(r.skipped[0], "piece 1: no mesh");
    EXPECT_NE(r.skipped[1].find("piece 2 (broken)"), std::string::npos) << r.skipped[1];
    EXPECT_NE(r.skipped[1].find("index 7"), std::string::npos) << r.skipped[1];
    // The bare triangle's 3 vertices plus the quad's 4; skipped pieces leave no gap.
    ASSERT_EQ(r.mesh.positions.size(), 7u);
    ASSERT_EQ(r.mesh.normals.size(), 7u);
    ASSERT_EQ(r.mesh.uvs.size(), 7u);
    // A piece without normals or uvs is padded with zeros, which keeps these arrays as long as the
    // positions, so later pieces still line up.
    ExpectVec(r.mesh.normals[0], {0, 0, 0});
    ExpectVec(r.mesh.normals[3], {0, 0, -1});
    EXPECT_EQ(r.mesh.uvs[0], glm::vec2(0, 0));
    // Vertex 5 is the quad's vertex 2, after the 3 vertices of the bare triangle.
    EXPECT_EQ(r.mesh.uvs[5], glm::vec2(1, 1));
    EXPECT_EQ(r.mesh.Validate().Error(), "");
}

TEST(CombinedMesh, LogsSkippedPiecesNamingTheGroup) {
    CharacterWorld w;
    SceneObject& group = w.Make("Shelf");
    group.AddComponent<MeshFilter>().mesh = Shared(Mesh::Quad());
    SceneObject& piece = w.Make("NoMesh", {}, &group.GetTransform());
    // A filter with no mesh still counts as a piece. The group's own quad is piece 0, so this
    // child is reported as piece 1.
    piece.AddComponent<MeshFilter>();
    CharacterWorld::Activate(piece);
    group.AddComponent<CombinedMesh>();
    CharacterWorld::Activate(group);
    EXPECT_TRUE(w.world.GetLog().Contains("CombinedMesh on Shelf skipped piece 1: no mesh"));
    // The merge goes on without the skipped child and holds just the quad's 4 vertices.
    EXPECT_EQ(MeshOf(group).positions.size(), 4u);
}

}  // namespace
}  // namespace fd::test
