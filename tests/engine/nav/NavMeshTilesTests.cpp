// The tiled navmesh against real Recast/Detour: levels far wider than one tile bake, paths run
// across tile seams and detour round obstacles that straddle a seam, and the scene's colliders a
// kilometre or two apart all end up walkable.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "support/Recorder.h"

namespace fd {
namespace {

float PathLength(const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// An axis-aligned obstacle seen from above.
struct Footprint {
    float minX, minZ, maxX, maxZ;
    bool Contains(glm::vec3 p) const { return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ; }
    /// True when the segment a-b passes through the footprint (sampled every 5 cm).
    bool Crosses(glm::vec3 a, glm::vec3 b) const {
        const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 0.05f));
        for (int i = 0; i <= steps; ++i)
            if (Contains(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)))) return true;
        return false;
    }
};

// A 300 m x 30 m strip of floor from x = 0, cut at x = 51.2 (the seam between the second and third
// 25.6 m tile) by a wall that leaves a 5 m gap at the +Z edge, and a block that sits across the
// seam at x = 128 in the middle of the strip.
constexpr Footprint cSeamWall{50.7f, 0.0f, 51.7f, 25.0f};
constexpr Footprint cSeamBlock{124.0f, 10.0f, 132.0f, 20.0f};

NavGeometry Strip() {
    NavGeometry g;
    g.AddBox({0, -1, 0}, {300, 0, 30});
    g.AddBox({cSeamWall.minX, 0, cSeamWall.minZ}, {cSeamWall.maxX, 3, cSeamWall.maxZ});
    g.AddBox({cSeamBlock.minX, 0, cSeamBlock.minZ}, {cSeamBlock.maxX, 3, cSeamBlock.maxZ});
    return g;
}

TEST(NavMeshTiles, PathAcrossManyTilesDetoursRoundObstaclesOnTheSeams) {
    struct Case {
        int tileSize;
        int minTiles;
    };
    // Different tile sizes put the seams elsewhere; the way round the obstacles stays the same.
    for (const Case c : {Case{128, 12}, Case{48, 30}, Case{512, 3}}) {
        SCOPED_TRACE("tileSize " + std::to_string(c.tileSize));
        NavBuildSettings settings;
        settings.tileSize = c.tileSize;
        Result<NavBuild> built = NavMesh::Build(Strip(), settings);
        ASSERT_TRUE(built.Ok()) << built.Error();
        EXPECT_GE(built->mesh.TileCount(), c.minTiles);

        const glm::vec3 from{5, 0, 15}, to{295, 0, 15};
        const NavPath path = built->mesh.FindPath(from, to);
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        EXPECT_LT(HorizontalDistance(path.corners.front(), from), 0.05f);
        EXPECT_LT(HorizontalDistance(path.corners.back(), to), 0.05f);
        bool throughGap = false;
        for (std::size_t i = 1; i < path.corners.size(); ++i) {
            const glm::vec3 a = path.corners[i - 1], b = path.corners[i];
            EXPECT_FALSE(cSeamWall.Crosses(a, b)) << "segment " << i;
            EXPECT_FALSE(cSeamBlock.Crosses(a, b)) << "segment " << i;
            EXPECT_NEAR(b.y, 0.0f, 0.25f);
            if (a.x < 51.2f && b.x >= 51.2f) {
                const float zAtWall = a.z + (b.z - a.z) * (51.2f - a.x) / (b.x - a.x);
                throughGap = zAtWall > cSeamWall.maxZ;
            }
        }
        std::string corners;
        for (const glm::vec3& p : path.corners)
            corners += " (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
        EXPECT_TRUE(throughGap) << "the only way past the wall is its gap at the +Z edge:" << corners;
        // Straight it would be 290 m; the gap adds two legs of about 10 m slant.
        EXPECT_GT(PathLength(path.corners), 291.0f);
        EXPECT_LT(PathLength(path.corners), 300.0f);

        // The wall stays a wall in the walkability ray, whichever tile the ray starts in.
        const NavRaycastHit blocked = built->mesh.Raycast({45, 0, 12}, {58, 0, 12});
        EXPECT_TRUE(blocked.hit);
        EXPECT_LT(blocked.point.x, cSeamWall.minX);
    }
}

TEST(NavMeshTiles, FloorsKilometresApartAreEachWalkableButNotJoined) {
    NavGeometry g;
    const glm::vec3 home{0, 0, 0}, far{1500, 0, 1200}, farther{-400, 0, 2000};
    for (glm::vec3 c : {home, far, farther}) g.AddBox(c + glm::vec3{-20, -1, -20}, c + glm::vec3{20, 0, 20});
    Result<NavBuild> built = NavMesh::Build(g);
    ASSERT_TRUE(built.Ok()) << built.Error();
    EXPECT_LE(built->mesh.TileCount(), 3 * 9) << "empty tiles between the floors are not baked";

    for (glm::vec3 c : {home, far, farther}) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        const std::optional<glm::vec3> snapped = built->mesh.ClosestPoint(c + glm::vec3{3, 0.5f, -4});
        ASSERT_TRUE(snapped.has_value());
        EXPECT_NEAR(snapped->y, 0.0f, 0.15f);
        const NavPath within = built->mesh.FindPath(c + glm::vec3{-15, 0, -15}, c + glm::vec3{15, 0, 15});
        EXPECT_EQ(within.status, NavPathStatus::Complete);
    }
    const NavPath across = built->mesh.FindPath(home, far);
    EXPECT_EQ(across.status, NavPathStatus::Partial) << "nothing walkable lies between the two floors";
}

TEST(NavMeshTiles, BadTileSizeIsRefusedWithItsLimits) {
    for (int size : {0, 15, 1025}) {
        NavBuildSettings settings;
        settings.tileSize = size;
        const Result<NavBuild> built = NavMesh::Build(Strip(), settings);
        EXPECT_FALSE(built.Ok());
        EXPECT_NE(
            built.Error().find("settings.tileSize must be in 16..1024 cells, got " + std::to_string(size)),
            std::string::npos)
            << built.Error();
    }
}

TEST(NavSystemTiles, SceneCollidersTwoKilometresApartBakeIntoOneMesh) {
    test::WorldFixture f;
    InstallEngineSystems(f.world);
    auto box = [&](const std::string& name, glm::vec3 at, glm::vec3 size) {
        SceneObject& o = f.world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().SetSize(size);
    };
    box("House", {0, -0.5f, 0}, {30, 1, 30});
    box("Park", {2000, -0.5f, 0}, {30, 1, 30});
    // A 2 km road joins them, so the two ends are one walkable area.
    box("Road", {1000, -0.5f, 0}, {2000, 1, 6});
    NavSystem& nav = *NavSystem::Of(f.world);
    nav.Rebuild(f.world);
    const NavMesh* mesh = nav.Mesh();
    ASSERT_NE(mesh, nullptr);
    for (const LogLine& line : f.world.GetLog().Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    if (mesh) {
        EXPECT_GT(mesh->TileCount(), 2000 / 26);
    }

    const NavPath path = nav.FindPath({-10, 0, 10}, {2010, 0, -10});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    for (const glm::vec3& corner : path.corners)
        EXPECT_TRUE(std::abs(corner.z) < 15.0f) << "stays on the floors and the road: " << corner.x;
    EXPECT_LT(PathLength(path.corners), 2050.0f);
}

}  // namespace
}  // namespace fd
