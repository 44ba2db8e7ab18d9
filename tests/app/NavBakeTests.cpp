// The content scenes' navmesh tiles baked ahead: the committed files are what a fresh bake of the
// scenes makes today, and every level of every baked scene takes its whole navmesh from its file,
// answering every query as a mesh baked at load would.
#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <random>
#include <stdexcept>
#include <string>

#include "app/App.h"
#include "app/NavBake.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTileFile.h"
#include "support/TempDir.h"

namespace fd {
namespace {

// FD_CONTENT_DIR has to expand to a string literal, as it is joined to "/scenes" by placing the
// two side by side.
const std::filesystem::path cSceneDir = FD_CONTENT_DIR "/scenes";

TEST(NavBake, CommittedTileFilesAreWhatAFreshBakeMakes) {
    for (const NavBakeRecipe& recipe : NavBake::ContentRecipes()) {
        SCOPED_TRACE(recipe.scene);
        NavTileSet fresh;
        ASSERT_EQ(NavBake::Bake(recipe, cSceneDir, fresh).Error(), "");
        ASSERT_FALSE(fresh.tiles.empty());
        // Two layers are unwrapped here: the Result tells whether reading went well, and the
        // optional inside it whether there was a tile set at all. Both are checked before the
        // double dereference below.
        const Result<std::optional<NavTileSet>> read =
            NavTileFile::Read(NavTileFile::PathFor(cSceneDir, recipe.scene));
        ASSERT_TRUE(read.Ok() && read.Value()) << (read.Ok() ? "missing" : read.Error())
                                               << "; run build/release/navbake and commit content/scenes";
        const NavTileSet& committed = *read.Value();
        // The walk goes over the fresh tiles only, so a tile that only the committed file holds
        // raises neither count. The size comparison catches it: ten fresh tiles against the same
        // ten plus a leftover give missing 0 and stale 0, but 11 != 10.
        int stale = 0, missing = 0;
        for (const auto& [key, data] : fresh.tiles) {
            auto it = committed.tiles.find(key);
            missing += it == committed.tiles.end() ? 1 : 0;
            // The end test comes first so that a missing tile is never dereferenced, and no tile
            // counts as both missing and stale.
            stale += it != committed.tiles.end() && it->second != data ? 1 : 0;
        }
        EXPECT_TRUE(missing == 0 && stale == 0 && committed.tiles.size() == fresh.tiles.size())
            << recipe.scene << ".navtiles is stale: of the " << fresh.tiles.size() << " tiles a bake makes, "
            << missing << " are not in it and " << stale << " differ; it holds " << committed.tiles.size()
            << ". Run build/release/navbake and commit content/scenes.";
    }
}

// Throws instead of asserting, because gtest's ASSERT macros work only in functions returning
// void. The exception fails the calling test.
NavSystem& Nav(World& world) {
    NavSystem* nav = NavSystem::Of(world);
    if (!nav || !nav->Mesh()) throw std::runtime_error("the scene has no navmesh");
    return *nav;
}

// Starts the app on `scene` with one setting; an empty `key` leaves the settings alone and `value`
// unused. A failed launch throws its error text, for the same reason as in Nav.
std::unique_ptr<App> Launch(const std::filesystem::path& data, const std::string& scene,
                            const std::string& key, int value) {
    AppOptions options;
    options.firstScene = scene;
    options.dataDir = data;
    if (!key.empty()) options.settings.emplace_back(key, value);
    Result<std::unique_ptr<App>> launch = App::Launch(options);
    if (!launch) throw std::runtime_error(launch.Error());
    // The Result is cast to an rvalue so that the unique_ptr can be moved out of it; it cannot be
    // copied.
    return std::move(launch).Value();
}

TEST(NavBake, EveryBakedSceneTakesItsWholeNavmeshFromTheFileForEveryLevel) {
    test::TempDir data;
    for (const NavBakeRecipe& recipe : NavBake::ContentRecipes())
        for (int value = recipe.first; value <= recipe.last; ++value) {
            SCOPED_TRACE(recipe.scene + " " + recipe.key + " " + std::to_string(value));
            // Declared inside the loop, so each app is gone before the next level starts on the
            // same data folder.
            const std::unique_ptr<App> app = Launch(data.path, recipe.scene, recipe.key, value);
            World& world = app->GetWorld();
            EXPECT_GE(Nav(world).TilesFromFile(), Nav(world).Mesh()->TileCount());
            for (const LogLine& line : world.GetLog().Lines())
                EXPECT_EQ(line.text.find("navigation:"), std::string::npos) << line.text;
        }
}

TEST(NavBake, MeshFromTheFileAnswersAsOneBakedAtLoad) {
    test::TempDir data;
    const std::unique_ptr<App> app = Launch(data.path, "MainScene", "Level", 7);
    World& world = app->GetWorld();
    const NavMesh& loaded = *Nav(world).Mesh();
    const NavGeometry geometry = NavSystem::CollectGeometry(world);
    // Built from the geometry and settings of the very world that loaded the file, so the two
    // meshes differ only in where their tiles came from.
    const Result<NavBuild> baked = NavMesh::Build(geometry, Nav(world).Settings());
    ASSERT_TRUE(baked.Ok()) << baked.Error();
    const NavMesh& fresh = baked->mesh;
    ASSERT_EQ(loaded.TileCount(), fresh.TileCount());
    ASSERT_EQ(loaded.PolygonCount(), fresh.PolygonCount());

    glm::vec3 lo = geometry.vertices.front(), hi = lo;
    for (const glm::vec3& v : geometry.vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // The fixed seed repeats the same points on each run, so a failing pair number can be looked
    // up again.
    std::mt19937 rng(14u);
    std::uniform_real_distribution<float> x(lo.x, hi.x), z(lo.z, hi.z);
    int complete = 0;
    for (int i = 0; i < 300; ++i) {
        // Points snapped onto the mesh first, so the pairs are mostly real walks over the day world.
        const auto from = fresh.ClosestPoint({x(rng), 0.0f, z(rng)}, {8.0f, 10.0f, 8.0f});
        // Braced arguments are evaluated left to right, so x is drawn before z for both points and
        // the sequence stays fixed.
        const auto to = fresh.ClosestPoint({x(rng), 0.0f, z(rng)}, {8.0f, 10.0f, 8.0f});
        if (!from || !to) continue;
        const NavPath a = loaded.FindPath(*from, *to), b = fresh.FindPath(*from, *to);
        // Compared exactly, without a tolerance: the meshes are meant to be equal, not merely
        // close.
        ASSERT_EQ(a.status, b.status) << "pair " << i;
        ASSERT_EQ(a.corners, b.corners) << "pair " << i;
        ASSERT_EQ(loaded.Raycast(*from, *to).point, fresh.Raycast(*from, *to).point) << "pair " << i;
        complete += a.status == NavPathStatus::Complete ? 1 : 0;
    }
    EXPECT_GT(complete, 50) << "the pairs must walk somewhere for the comparison to mean anything";
}

}  // namespace
}  // namespace fd
