// Navigation agents on a navmesh baked from the scene's own colliders: around a wall through its gap,
// frozen with game time, counted as movers for triggers; and how the bake treats scenes without floor.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/EngineTypes.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

/// Counts trigger entries by the other object's name.
class EntryCounter : public Component {
public:
    FD_COMPONENT(EntryCounter)
    static void Describe(TypeInfo<EntryCounter>&) {}
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.Object().Name()); }
    // Repeated entries are kept, so a size of 1 shows that the volume was entered exactly once.
    std::vector<std::string> entered;
};

/// How the wall is made: the same 16 m x 2 m x 0.4 m slab along X, from x = -10 to x = 6, leaving a
/// 4 m gap between its end and the floor's edge at x = 10.
struct WallMaking {
    const char* name;
    // Size before scale and yaw. The scaled wall is 1 * 16 = 16 m along X; the turned one is 16 m
    // along Z until its 90 degrees bring it round to X.
    glm::vec3 colliderSize;
    glm::vec3 scale;
    float yawDegrees;
};

// The rows describe one slab, so the same expectations hold for each. A bake that ignored scale
// would see a 1 m cube in the second, and one that ignored rotation would run the third along Z.
// The first is also FloorAndWall's default.
const WallMaking cWalls[] = {
    {"sized", {16, 2, 0.4f}, {1, 1, 1}, 0.0f},
    {"scaled", {1, 1, 1}, {16, 2, 0.4f}, 0.0f},
    {"turned", {0.4f, 2, 16}, {1, 1, 1}, 90.0f},
};

struct NavFixture : WorldFixture {
    NavFixture() {
        // Must come before Nav() is used, which dereferences the world's NavSystem.
        InstallEngineSystems(world);
        // Fifty steps make one second at time scale 1; the step counts and distances in the tests
        // are worked out from this.
        dt = 0.02f;
    }
    SceneObject& Box(const std::string& name, glm::vec3 at, glm::vec3 size, glm::vec3 scale = {1, 1, 1},
                     float yaw = 0.0f) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetLocalScale(scale);
        o.GetTransform().SetEulerAngles({0, yaw, 0});
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    void FloorAndWall(const WallMaking& wall = cWalls[0]) {
        // Positions are box centres: 1 m high and centred at -0.5, the floor has its top at y = 0.
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        // Centred on x = -2, 16 m reach from -10 to 6; in z the wall takes up -0.2 to 0.2.
        Box("Wall", {-2, 1, 0}, wall.colliderSize, wall.scale, wall.yawDegrees);
    }
    NavSystem& Nav() { return *NavSystem::Of(world); }
    NavAgent& Agent(glm::vec3 at, bool withCollider = false) {
        SceneObject& o = world.CreateObject("Walker");
        // Held inactive while position, collider and speed are set, so that they are in place when
        // the object becomes active.
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        if (withCollider) {
            auto& capsule = o.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.3f);
            // The object's origin is at floor level, so the capsule's centre is raised above it.
            capsule.SetCenter({0, 1, 0});
        }
        NavAgent& agent = o.AddComponent<NavAgent>();
        agent.speed = 4.0f;
        o.SetActive(true);
        return agent;
    }
    glm::vec3 Where(const NavAgent& a) const { return a.GetTransform().Position(); }
};

class AgentAroundWall : public ::testing::TestWithParam<WallMaking> {};

TEST_P(AgentAroundWall, ReachesThePointBehindTheWallThroughTheGapWithoutCrossingIt) {
    NavFixture f;
    f.FloorAndWall(GetParam());
    // Baked before the request, so SetDestination plans at once and PathPending is already false.
    f.Nav().Rebuild(f.world);
    ASSERT_NE(f.Nav().Mesh(), nullptr);
    NavAgent& agent = f.Agent({0, 0, -4});
    ASSERT_TRUE(agent.SetDestination({0, 0, 4}));
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    // Rounding the wall's end at x = 6 takes at least two legs of sqrt(6² + 4²) = 7.2 m, 14.4 m
    // together, against 8 m straight.
    EXPECT_GT(agent.RemainingDistance(), 8.0f + 4.0f);  // longer than the straight line: it goes round

    float prevZ = f.Where(agent).z;
    // Stays at -100 if the agent does not cross z = 0, and then fails the check against 6.
    float crossedAtX = -100.0f;
    bool sawSpeed = false;
    // At most 600 * 0.02 = 12 s, so an agent that gets stuck fails the checks below and does not
    // hang the test.
    for (int i = 0; i < 600 && agent.RemainingDistance() >= 0.5f; ++i) {
        f.Step();
        const glm::vec3 p = f.Where(agent);
        // Takes x from the first step on the far side. At 4 m/s a step is 8 cm, so it lies close
        // to the real crossing.
        if (prevZ < 0.0f && p.z >= 0.0f) crossedAtX = p.x;
        prevZ = p.z;
        sawSpeed = sawSpeed || glm::length(agent.Velocity()) > 1.0f;
    }
    EXPECT_LT(agent.RemainingDistance(), 0.5f);
    EXPECT_LT(glm::distance(f.Where(agent), glm::vec3(0, 0, 4)), 0.6f);
    EXPECT_GT(crossedAtX, 6.0f) << "crossed z = 0 at x = " << crossedAtX << ", inside the wall";
    EXPECT_TRUE(sawSpeed);
    EXPECT_NEAR(f.Where(agent).y, 0.0f, 0.3f);  // stands on the floor's top
}

INSTANTIATE_TEST_SUITE_P(WallMakings, AgentAroundWall, ::testing::ValuesIn(cWalls),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(NavAgent, FacesTheWayItWalksAndWritesOnlyYaw) {
    NavFixture f;
    f.FloorAndWall();
    f.Nav().Rebuild(f.world);
    NavAgent& agent = f.Agent({-8, 0, -4});
    agent.angularSpeed = 0.0f;                      // turns at once
    ASSERT_TRUE(agent.SetDestination({8, 0, -4}));  // straight along +X, the wall is beside it
    f.Step(20);
    const glm::vec3 euler = agent.GetTransform().EulerAngles();
    EXPECT_NEAR(euler.y, 90.0f, 2.0f);
    // Brings a pitch written just under 360 back to 0: 359.9999 gives fmod(539.9999, 360) - 180 =
    // -0.0001.
    EXPECT_NEAR(std::fmod(euler.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    // Half of 8 * 0.4² is 0.64, so from -8 the agent gets to about -7.36. The top speed of 4 m/s
    // would take 0.5 s to reach and does not limit it yet.
    EXPECT_GT(f.Where(agent).x, -7.5f);  // 0.4 s from rest at 8 m/s²: 0.64 m
}

TEST(NavAgent, StandsStillAtTimeScaleZeroAndWhileStoppedThenWalksOn) {
    NavFixture f;
    f.FloorAndWall();
    f.Nav().Rebuild(f.world);
    NavAgent& agent = f.Agent({0, 0, -4});
    ASSERT_TRUE(agent.SetDestination({0, 0, 4}));
    f.Step(10);
    // Taken while the agent is under way, so a freeze that lets some motion through shows up as a
    // changed position.
    const glm::vec3 before = f.Where(agent);
    const float left = agent.RemainingDistance();

    f.world.SetTimeScale(0.0f);
    f.Step(60);
    // Compared exactly: with no game time passing, not even a tiny drift is accepted.
    EXPECT_EQ(f.Where(agent), before);
    EXPECT_EQ(agent.RemainingDistance(), left);

    // Time runs again before isStopped is tested, so the standstill that follows is due to the
    // flag alone.
    f.world.SetTimeScale(1.0f);
    agent.isStopped = true;
    f.Step(30);
    EXPECT_EQ(f.Where(agent), before);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent.HasPath());

    agent.isStopped = false;
    f.Step(25);  // 0.5 s from 1.6 m/s at 8 m/s² covers well over a metre
    EXPECT_LT(agent.RemainingDistance(), left - 1.0f);
}

TEST(NavAgent, StartsFromWhereAScriptPlacedIt) {
    NavFixture f;
    f.FloorAndWall();
    f.Nav().Rebuild(f.world);
    NavAgent& agent = f.Agent({0, 0, -4});
    // Gives the agent a path on the near side, so it is already walking when the script moves it.
    ASSERT_TRUE(agent.SetDestination({-8, 0, -8}));
    f.Step(5);
    agent.GetTransform().SetPosition({-8, 0, 6});  // placed on the far side of the wall
    ASSERT_TRUE(agent.SetDestination({-8, 0, 8}));
    // From the new place the goal is 2 m away. A plan from the old position would have to go round
    // the wall and be far longer.
    EXPECT_LT(agent.RemainingDistance(), 2.5f);
    f.Step(100);
    EXPECT_LT(glm::distance(f.Where(agent), glm::vec3(-8, 0, 8)), 0.6f);
}

TEST(NavAgent, RequestBeforeTheBakeWaitsAndIsPlannedOnceTheMeshExists) {
    NavFixture f;
    f.FloorAndWall();
    NavAgent& agent = f.Agent({0, 0, -4});
    EXPECT_TRUE(agent.SetDestination({0, 0, 4}));
    EXPECT_TRUE(agent.PathPending());
    // Infinite while pending, so a check such as RemainingDistance() < 0.5 does not take an
    // unplanned request for an arrival.
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
    f.Step(5);
    EXPECT_EQ(f.Where(agent), glm::vec3(0, 0, -4));  // nothing to walk on yet
    f.Nav().Rebuild(f.world);
    f.Step();
    EXPECT_FALSE(agent.PathPending());
    EXPECT_TRUE(agent.HasPath());
    // The way round is at least 14.4 m, so this accepts a path that hugs the wall's end and little
    // more.
    EXPECT_LT(agent.RemainingDistance(), 16.0f);
}

TEST(NavAgent, CountsAsAMoverForTriggerVolumes) {
    NavFixture f;
    f.FloorAndWall();
    SceneObject& volume = f.world.CreateObject("Volume");
    volume.SetActive(false);
    volume.GetTransform().SetPosition({-5, 1, -4});
    auto& box = volume.AddComponent<BoxCollider>();
    // Covers x from -5.5 to -4.5 and z from -6 to -2, across the agent's line at z = -4.
    box.SetSize({1, 2, 4});
    box.SetTrigger(true);
    auto& counter = volume.AddComponent<EntryCounter>();
    volume.SetActive(true);
    f.Nav().Rebuild(f.world);  // the trigger is not floor: the agent walks straight through it

    // The walker gets a capsule but no RigidBody, so it is the agent that makes it count as a
    // mover.
    NavAgent& agent = f.Agent({-8, 0, -4}, /*withCollider=*/true);
    ASSERT_TRUE(agent.SetDestination({-2, 0, -4}));
    f.Step(150);
    // Fatal, because the first entry is read next.
    ASSERT_EQ(counter.entered.size(), 1u);
    EXPECT_EQ(counter.entered[0], "Walker");
    EXPECT_LT(agent.RemainingDistance(), 0.5f);
}

TEST(NavSystem, LeavesMovingAndTriggerCollidersOutOfTheBake) {
    NavFixture f;
    f.Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& crate = f.Box("Crate", {0, 1, 0}, {4, 2, 4});
    // A kinematic body can still be moved, so its collider must not become part of the fixed mesh.
    crate.AddComponent<RigidBody>().isKinematic = true;
    SceneObject& volume = f.world.CreateObject("Volume");
    volume.GetTransform().SetPosition({5, 1, 0});
    auto& trigger = volume.AddComponent<BoxCollider>();
    trigger.SetSize({4, 2, 4});
    trigger.SetTrigger(true);
    SceneObject& hidden = f.Box("Hidden", {-5, 1, 0}, {4, 2, 4});
    hidden.SetActive(false);
    const NavGeometry g = NavSystem::CollectGeometry(f.world);
    EXPECT_EQ(g.vertices.size(), 8u);  // the floor only
    // One box has 8 corners and 6 * 2 triangles, which makes 12 * 3 = 36 indices. A second
    // collider in the bake would raise both counts.
    EXPECT_EQ(g.indices.size(), 36u);
}

TEST(NavSystem, SceneWithoutWalkableAreaHasNoMeshAndSaysSoOnce) {
    NavFixture f;
    f.Box("Pole", {0, 0, 0}, {0.1f, 5, 0.1f});  // too thin to stand on
    f.Nav().Rebuild(f.world);
    EXPECT_EQ(f.Nav().Mesh(), nullptr);
    // A bake that found nothing still counts as done. That is why the request below is refused at
    // once and not left pending as it is before a bake.
    EXPECT_TRUE(f.Nav().Built());
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 0);
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Info), 1);
    EXPECT_TRUE(f.world.GetLog().Contains("no walkable area"));
    NavAgent& agent = f.Agent({0, 0, 0});
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(f.Nav().FindPath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::NoPath);
}

TEST(NavSystem, BakesWhenASceneLoadsAndPlansTheRequestsMadeWhileItWoke) {
    NavFixture f;
    const auto dir = std::filesystem::path(::testing::TempDir()) / "fd_nav_scene";
    std::filesystem::create_directories(dir);
    const auto file = dir / "Yard.scene.json";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the scene is loaded.
    std::ofstream(file) << R"({"objects": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Wall", "transform": {"position": [-2, 1, 0]},
         "components": [{"type": "BoxCollider", "size": [16, 2, 0.4]}]},
        {"name": "Walker", "transform": {"position": [0, 0, -4]},
         "components": [{"type": "NavAgent", "speed": 5, "autoBraking": false}]}
    ]})";
    // Comparing the error with an empty string prints the message when the load fails.
    ASSERT_EQ(f.world.LoadSceneFile(file, "Yard").Error(), "");
    // Rebuild is not called here, so the mesh has to come from the load itself.
    ASSERT_NE(f.Nav().Mesh(), nullptr);
    const NavPath path = f.Nav().FindPath({0, 0, -4}, {0, 0, 4});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // No corner may lie in the wall's footprint, x below 6 and z within 0.2 of 0.
    for (const glm::vec3& corner : path.corners) EXPECT_FALSE(corner.x < 6.0f && std::abs(corner.z) < 0.2f);

    SceneObject* walker = f.world.Find("Walker");
    ASSERT_NE(walker, nullptr);
    NavAgent* agent = walker->GetComponent<NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->autoBraking);
    EXPECT_FALSE(agent->HasPath());
    ASSERT_TRUE(agent->SetDestination({0, 0, 4}));
    // 6 s at up to 5 m/s allows about 30 m, roughly twice the way round the wall.
    f.Step(300);
    EXPECT_LT(agent->RemainingDistance(), 0.5f);
}

}  // namespace
}  // namespace fd::test
