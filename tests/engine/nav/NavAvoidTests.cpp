// Volumes kept out of the navmesh (a spill on the floor): paths go round them, also where they lie
// across a tile seam; the scene's NavAvoid components make them, and a bad one is reported.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <optional>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/nav/NavAvoid.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/BoxCollider.h"
#include "support/Recorder.h"

namespace fd {
namespace {

float PathLength(const NavPath& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += glm::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

/// True when the segment a-b passes within `margin` of the X/Z rectangle (sampled every 5 cm).
bool PassesThrough(glm::vec3 a, glm::vec3 b, glm::vec3 min, glm::vec3 max, float margin) {
    const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 0.05f));
    for (int i = 0; i <= steps; ++i) {
        const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
        if (p.x > min.x - margin && p.x < max.x + margin && p.z > min.z - margin && p.z < max.z + margin)
            return true;
    }
    return false;
}

TEST(NavAvoid, PathsGoRoundTheBoxWhereverTheTileSeamsFall) {
    const glm::vec3 min{-2, 0, -2}, max{2, 0.05f, 2};
    for (int tileSize : {128, 16}) {  // 25.6 m (one tile) and 3.2 m (the box on four tiles)
        SCOPED_TRACE("tileSize " + std::to_string(tileSize));
        NavGeometry g;
        g.AddBox({-10, -1, -10}, {10, 0, 10});
        g.avoid.push_back({min, max});
        NavBuildSettings settings;
        settings.tileSize = tileSize;
        const Result<NavBuild> built = NavMesh::Build(g, settings);
        ASSERT_TRUE(built.Ok()) << built.Error();

        const NavPath path = built->mesh.FindPath({-8, 0, 0}, {8, 0, 0});
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            EXPECT_FALSE(PassesThrough(path.corners[i - 1], path.corners[i], min, max, 0.2f))
                << "segment " << i;
        EXPECT_GT(PathLength(path), 17.0f) << "round the box, not over it";
        // No floor is left under it: the nearest walkable point to its middle is beyond its edge.
        const std::optional<glm::vec3> nearest = built->mesh.ClosestPoint({0, 0, 0}, {4, 1, 4});
        ASSERT_TRUE(nearest.has_value());
        EXPECT_GT(std::max(std::abs(nearest->x), std::abs(nearest->z)), max.x + 0.2f);
    }
}

TEST(NavAvoid, BoxThatIsNotABoxIsRefused) {
    NavGeometry g;
    g.AddBox({-10, -1, -10}, {10, 0, 10});
    g.avoid.push_back({{0, 0, 0}, {2, 0, 2}});  // flat
    const Result<NavBuild> built = NavMesh::Build(g);
    EXPECT_FALSE(built.Ok());
    EXPECT_NE(built.Error().find("avoid box 0 is not a box"), std::string::npos) << built.Error();
}

TEST(NavAvoid, SceneVolumesAreCutOutWhileActiveAndEnabled) {
    struct Case {
        const char* name;
        bool enabled;
        glm::vec3 size;
        bool detours;
        const char* error;  // expected in the log, or nullptr
    };
    const Case cases[] = {
        {"kept out of", true, {4, 0.1f, 4}, true, nullptr},
        {"disabled", false, {4, 0.1f, 4}, false, nullptr},
        {"bad size",
         true,
         {4, 0, 4},
         false,
         "navigation: Spill: NavAvoid.size must be above 0 on every axis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WorldFixture f;
        InstallEngineSystems(f.world);
        SceneObject& floor = f.world.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        SceneObject& spill = f.world.CreateObject("Spill");
        spill.GetTransform().SetPosition({0, 0.05f, 0});
        spill.GetTransform().SetEulerAngles({0, 45, 0});
        NavAvoid& avoid = spill.AddComponent<NavAvoid>();
        avoid.size = c.size;
        avoid.SetEnabled(c.enabled);
        NavSystem& nav = *NavSystem::Of(f.world);
        nav.Rebuild(f.world);
        ASSERT_NE(nav.Mesh(), nullptr);

        const NavPath path = nav.FindPath({-8, 0, 0}, {8, 0, 0});
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        // Turned 45 degrees, the 4 m box spans about 5.7 m on each world axis.
        EXPECT_EQ(PathLength(path) > 17.0f, c.detours) << PathLength(path);
        bool logged = false;
        for (const LogLine& line : f.world.GetLog().Lines())
            logged = logged || (c.error && line.level == LogLevel::Error && line.text.find(c.error) == 0);
        EXPECT_EQ(logged, c.error != nullptr);
    }
}

}  // namespace
}  // namespace fd
