// NavMesh against real Recast/Detour: build errors, winding, paths around a wall, partial paths and
// the snap/slide/ray queries, on a 20 x 20 m floor cut by a wall with a gap at its +X end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "NavTestLevel.h"
#include "engine/nav/NavMesh.h"

namespace fd {
namespace {

using namespace navtest;

// Bakes hand-made geometry with NavMesh::Build and checks what the mesh answers. One group hands
// Build unusable geometry or settings and matches the error text; the others bake the level from
// MakeLevel and query it for paths, nearest points, rays and slides. Answers are held against that
// level's own wall and platform, cWall and cBlock, so a change to the level changes what these
// tests expect. The mesh is moved out of its build result because a NavMesh cannot be copied.
NavMesh BuildLevel(Winding floorWinding = Winding::CounterClockwise) {
    Result<NavBuild> built = NavMesh::Build(MakeLevel(floorWinding));
    EXPECT_TRUE(built.Ok()) << built.Error();
    return std::move(built->mesh);
}

// Adds up the straight pieces between neighbouring corners, height included. With no corner or
// just one, the loop does not run and the length is 0.
float PathLength(const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

// Leaves height out, because the baked surface can lie slightly off the true floor; the tests
// check y separately with a wider tolerance.
float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// --- Build ---------------------------------------------------------------------------------------

TEST(NavMeshBuild, RejectsUnusableInputWithAMessageNamingTheFault) {
    struct Case {
        const char* name;
        NavGeometry geometry;
        NavBuildSettings settings;
        // A part of the error, so a row can pin the wording that matters and leave the rest free.
        const char* expected;
    };
    NavGeometry wallsOnly;  // the four sides of a box, no top or floor
    {
        // The digits stand for x, y and z, 0 for the low side and 1 for the high one: p110 is (4,
        // 2, 0).
        const glm::vec3 p000{0, 0, 0}, p100{4, 0, 0}, p010{0, 2, 0}, p110{4, 2, 0};
        const glm::vec3 p001{0, 0, 4}, p101{4, 0, 4}, p011{0, 2, 4}, p111{4, 2, 4};
        // Four quads of two triangles make the 8 that the expected message counts.
        wallsOnly.AddQuad(p000, p010, p110, p100);
        wallsOnly.AddQuad(p001, p101, p111, p011);
        wallsOnly.AddQuad(p000, p001, p011, p010);
        wallsOnly.AddQuad(p100, p110, p111, p101);
    }
    NavGeometry steepRamp;  // 60 degrees, past the 45 degree limit
    // Rises 3.464 m over 2 m, a slope of atan(1.732) = 60 degrees.
    steepRamp.AddQuad({0, 0, 0}, {0, 0, 4}, {2, 3.464f, 4}, {2, 3.464f, 0});
    NavGeometry narrowLedge;  // flat, but 0.5 m wide: nothing is left once walls are kept 0.4 m away
    // Keeping 0.4 m from both long edges would need more than 0.8 m of width.
    narrowLedge.AddBox({0, 0, 0}, {0.5f, 1, 6});
    NavGeometry ragged = MakeLevel();
    // Leaves the last triangle with two indices.
    ragged.indices.pop_back();
    NavGeometry outOfRange = MakeLevel();
    // Index 4 belongs to the second triangle (4 / 3 = 1), which the message calls triangle 1 as it
    // counts from 0.
    outOfRange.indices[4] = 99;
    NavGeometry notFinite = MakeLevel();
    // Each ordered comparison with NaN is false, so bounds checks alone can miss it; the message
    // must name the vertex.
    notFinite.vertices[2].y = std::numeric_limits<float>::quiet_NaN();
    NavBuildSettings zeroCell;
    zeroCell.cellSize = 0.0f;
    NavBuildSettings vertical;
    vertical.agentMaxSlope = 90.0f;

    // An empty {} for settings means the defaults. The last two rows use sound geometry, so their
    // error has to come from the settings.
    const std::vector<Case> cases = {
        {"empty", NavGeometry{}, {}, "geometry is empty (0 vertices, 0 indices)"},
        {"walls only", wallsOnly, {}, "no walkable area: none of the 8 triangles"},
        {"too steep", steepRamp, {}, "no walkable area"},
        {"too narrow", narrowLedge, {}, "none leaves room for an agent of radius 0.4"},
        {"ragged indices", ragged, {}, "is not a multiple of 3"},
        {"index out of range", outOfRange, {}, "triangle 1 uses vertex 99"},
        {"NaN vertex", notFinite, {}, "vertex 2 is not a finite position"},
        {"zero cell size", MakeLevel(), zeroCell, "settings.cellSize must be > 0"},
        {"vertical slope", MakeLevel(), vertical, "settings.agentMaxSlope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<NavBuild> result = NavMesh::Build(c.geometry, c.settings);
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.Error().find(c.expected), std::string::npos) << result.Error();
        // Finds the prefix at position 0 or not at all, so the message must open with it.
        EXPECT_EQ(result.Error().rfind("navmesh build: ", 0), 0u) << result.Error();
    }
}

TEST(NavMeshBuild, FloorsOfEitherWindingAreWalkable) {
    // Winding decides which way a triangle's normal points, and Recast takes a triangle as
    // walkable by its upward normal. A floor wound the other way would drop out if it were passed
    // on unchanged.
    for (Winding winding : {Winding::CounterClockwise, Winding::Clockwise}) {
        SCOPED_TRACE(winding == Winding::Clockwise ? "clockwise" : "counter-clockwise");
        Result<NavBuild> built = NavMesh::Build(MakeLevel(winding));
        ASSERT_TRUE(built.Ok()) << built.Error();
        EXPECT_TRUE(built.Error().empty());
        // Probes from half a metre up, so the answer has to be brought down to the floor; the
        // tolerance leaves room for the bake's height steps.
        const std::optional<glm::vec3> onFloor = built->mesh.ClosestPoint({3, 0.5f, -6});
        ASSERT_TRUE(onFloor.has_value());
        EXPECT_NEAR(onFloor->y, 0.0f, 0.15f);
        EXPECT_EQ(built->mesh.FindPath({-5, 0, -5}, {-5, 0, 5}).status, NavPathStatus::Complete);
    }
}

// --- Paths ---------------------------------------------------------------------------------------

TEST(NavMeshPath, GoesAroundTheWallThroughTheGap) {
    const NavMesh mesh = BuildLevel();
    // The two points face each other across the wall, so the straight line between them is
    // blocked.
    const glm::vec3 from{-5, 0, -5}, to{-5, 0, 5};
    const NavPath path = mesh.FindPath(from, to);

    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // A straight path has two corners, the start and the end; a way round needs at least one more
    // between them.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(HorizontalDistance(path.corners.front(), from), 0.05f);
    EXPECT_LT(HorizontalDistance(path.corners.back(), to), 0.05f);
    bool throughGap = false;
    for (std::size_t i = 0; i < path.corners.size(); ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        const glm::vec3& corner = path.corners[i];
        EXPECT_FALSE(cWall.Contains(corner, 0.1f)) << corner.x << ", " << corner.z;
        EXPECT_NEAR(corner.y, 0.0f, 0.25f);
        if (i > 0) {
            // Two corners can both lie clear of the wall while the line between them cuts it, so
            // the segments are checked as well.
            EXPECT_FALSE(cWall.Crosses(path.corners[i - 1], corner, 0.1f));
        }
        // One corner past the wall's +X end and within 1 m of its middle line is enough to show
        // where the path went round.
        throughGap = throughGap || (corner.x > cWallMax.x && std::abs(corner.z) < 1.0f);
    }
    EXPECT_TRUE(throughGap);
    // Straight through would be 10 m; via the gap it is about 25 m.
    EXPECT_GT(PathLength(path.corners), 2.0f * glm::distance(from, to));
    EXPECT_LT(PathLength(path.corners), 30.0f);
}

TEST(NavMeshPath, UnreachablePlatformGivesAPartialPathThatStaysOnTheFloor) {
    const NavMesh mesh = BuildLevel();
    const glm::vec3 onPlatform{-7.5f, 1.0f, 7.5f};
    // Makes sure the goal has walkable surface of its own. Without it, the partial result below
    // would not show that a real but cut-off area was asked for.
    ASSERT_TRUE(mesh.ClosestPoint(onPlatform).has_value()) << "the platform top must be walkable itself";

    const NavPath path = mesh.FindPath({-5, 0, 2}, onPlatform);

    // Partial and not NoPath: both ends are on the mesh but not connected, so the path leads as
    // near to the goal as it can.
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    const glm::vec3 end = path.corners.back();
    EXPECT_LT(end.y, 0.3f) << "ends on the floor, not on the platform";
    EXPECT_FALSE(cBlock.Contains(end, 0.1f));
    // The closest reachable point is at the platform's foot.
    EXPECT_LT(HorizontalDistance(end, onPlatform), 3.0f);
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_FALSE(cBlock.Crosses(path.corners[i - 1], path.corners[i], 0.1f));
        EXPECT_FALSE(cWall.Crosses(path.corners[i - 1], path.corners[i], 0.1f));
    }
}

TEST(NavMeshPath, EndpointFarFromTheMeshGivesNoPath) {
    const NavMesh mesh = BuildLevel();
    // Tried both ways round, so a far start and a far goal are each refused. The floor is 20 m
    // wide, so a point at 50 is well outside it.
    for (const auto& [from, to] : {std::pair{glm::vec3{-5, 0, -5}, glm::vec3{50, 0, 50}},
                                   std::pair{glm::vec3{50, 0, 50}, glm::vec3{-5, 0, -5}}}) {
        const NavPath path = mesh.FindPath(from, to);
        EXPECT_EQ(path.status, NavPathStatus::NoPath);
        EXPECT_TRUE(path.corners.empty());
    }
}

TEST(NavMeshPath, StartAndGoalTogetherGiveTwoCorners) {
    const NavMesh mesh = BuildLevel();
    const NavPath path = mesh.FindPath({2, 0, -5}, {2, 0, -5});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Start and goal are both kept even when they coincide, so front() and back() can be read on a
    // complete path like this one.
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_LT(PathLength(path.corners), 0.01f);
}

// --- Surface queries -----------------------------------------------------------------------------

TEST(NavMeshQuery, ClosestPointSnapsOntoTheWalkableSurface) {
    const NavMesh mesh = BuildLevel();

    const std::optional<glm::vec3> above = mesh.ClosestPoint({2, 1.5f, -3});
    ASSERT_TRUE(above.has_value());
    // The point is straight above open floor, so x and z must stay as they were and height alone
    // changes.
    EXPECT_NEAR(above->x, 2.0f, 0.01f);
    EXPECT_NEAR(above->z, -3.0f, 0.01f);
    EXPECT_NEAR(above->y, 0.0f, 0.15f);

    // Inside the wall the nearest walkable point lies beside it, an agent radius or so away.
    const std::optional<glm::vec3> inWall = mesh.ClosestPoint({0, 1, 0.1f}, {2, 2, 2});
    ASSERT_TRUE(inWall.has_value());
    EXPECT_FALSE(cWall.Contains(*inWall, 0.1f)) << inWall->x << ", " << inWall->z;

    // Uses the default search box, which must not stretch to a floor tens of metres away.
    EXPECT_FALSE(mesh.ClosestPoint({50, 0, 50}).has_value());
    EXPECT_FALSE(mesh.ClosestPoint({2, 5, -3}, {0.5f, 0.5f, 0.5f}).has_value())
        << "a small search box 5 m above the floor must not reach it";
}

TEST(NavMeshQuery, RaycastStopsAtTheWallAndPassesOverOpenFloor) {
    const NavMesh mesh = BuildLevel();

    const NavRaycastHit blocked = mesh.Raycast({0, 0, -5}, {0, 0, 5});
    ASSERT_TRUE(blocked.hit);
    // The ray ends before the wall's face because the mesh stops about an agent radius short of
    // it; above -1 shows that it did not end much too early.
    EXPECT_GT(blocked.point.z, -1.0f);
    EXPECT_LT(blocked.point.z, cWallMin.z);
    // The ray runs 10 m from z = -5, so a stop at z = -0.6 would give (-0.6 + 5) / 10 = 0.44.
    EXPECT_NEAR(blocked.fraction, (blocked.point.z + 5.0f) / 10.0f, 0.01f);
    // The normal points back towards the ray's start, which is at negative z.
    EXPECT_LT(blocked.normal.z, -0.9f) << "the wall faces the ray";

    const NavRaycastHit open = mesh.Raycast({-5, 0, -5}, {5, 0, -5});
    EXPECT_FALSE(open.hit);
    // An unblocked ray reports its whole length, so a caller can scale by fraction without looking
    // at hit first.
    EXPECT_FLOAT_EQ(open.fraction, 1.0f);
}

TEST(NavMeshQuery, MoveAlongSurfaceStopsShortOfTheWall) {
    const NavMesh mesh = BuildLevel();
    const glm::vec3 end = mesh.MoveAlongSurface({0, 0, -2}, {0, 0, 2});
    EXPECT_LT(end.z, cWallMin.z);
    EXPECT_GT(end.z, -1.0f) << "it did slide up to the wall";
    EXPECT_NEAR(end.y, 0.0f, 0.15f);

    const glm::vec3 offMesh{50, 0, 50};
    // With no surface under the start there is nothing to slide along, and the start comes back
    // exactly as it was given.
    EXPECT_EQ(mesh.MoveAlongSurface(offMesh, {51, 0, 50}), offMesh);
}

TEST(NavMesh, MovedMeshKeepsAnsweringQueries) {
    // Checked at compile time: the mesh has one owner at a time, and handing it over cannot throw.
    static_assert(!std::is_copy_constructible_v<NavMesh> && !std::is_copy_assignable_v<NavMesh>);
    static_assert(std::is_nothrow_move_constructible_v<NavMesh> &&
                  std::is_nothrow_move_assignable_v<NavMesh>);

    NavMesh first = BuildLevel();
    const int polygons = first.PolygonCount();
    EXPECT_GT(polygons, 0);
    NavMesh moved(std::move(first));
    // Asked of the new owner; the object that was moved from is not used again.
    EXPECT_EQ(moved.FindPath({-5, 0, -5}, {-5, 0, 5}).status, NavPathStatus::Complete);

    // Already holds a baked mesh, so the assignment below has to replace one and not just fill an
    // empty object.
    NavMesh other = BuildLevel(Winding::Clockwise);
    other = std::move(moved);
    // The count was taken before both moves, so it shows that the first mesh arrived whole.
    EXPECT_EQ(other.PolygonCount(), polygons);
    EXPECT_EQ(other.FindPath({-5, 0, -5}, {-5, 0, 5}).status, NavPathStatus::Complete);
}

}  // namespace
}  // namespace fd
