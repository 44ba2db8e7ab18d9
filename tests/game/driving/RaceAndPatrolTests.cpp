// The kids' race start and the patrolling walkers on the outdoor course's navmesh.
#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/driving/OutdoorWorld.h"
#include "game/driving/Patrol.h"
#include "game/driving/RaceKids.h"
#include "support/Need.h"

namespace fd::test {
namespace {

// ---------------------------------------------------------------- the race

struct Race : OutdoorWorld {
    // OutdoorWorld is constructed first, so the course is there to be searched. The result is
    // dereferenced at once, so Level00/RaceStart must carry a RaceKids component.
    Race() : start(*Obj("Level00/RaceStart").GetComponent<RaceKids>()) {}
    // The two frames let the trigger entry and its effects happen before this returns, because the
    // tests look at the scene straight afterwards.
    void WalkIn() {
        PlacePlayer({30, 0.02f, -10});
        Step(2);
    }
    RaceKids& start;
};

TEST(RaceStart, SwapsTheKidsAndEndsTheLevelNineSecondsAfterEntryOnlyOnce) {
    Race f;
    f.WalkIn();
    // The time of the trace's first matching event, not the test's own start, is the zero point
    // for the nine seconds measured below.
    const auto entry =
        f.First("trigger", {{"obj", "Level00/RaceStart"}, {"other", "Mom"}, {"phase", "enter"}});
    ASSERT_TRUE(entry);
    // The entry also moves Mom: she was placed at (30, 0.02, -10) and must now be at RacePosition.
    EXPECT_LT(glm::distance(f.Mom().GetTransform().Position(),
                            f.Obj("Level00/RacePosition").GetTransform().Position()),
              1e-3f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(f.Active("Level00/RunningKid" + std::to_string(i))) << i;
        EXPECT_FALSE(f.Active("Level00/WaitingKid" + std::to_string(i))) << i;
    }
    EXPECT_TRUE(f.Active("Level00/Finish")) << "its next marker";
    EXPECT_FALSE(f.Active("Canvas/Joystick"));
    // Out and in again: the start's volume is off, nothing starts twice.
    f.PlacePlayer({30, 0.02f, -20});
    // Frames spent outside make the next WalkIn a real second arrival rather than a continued
    // stay.
    f.Step(2);
    f.WalkIn();
    // The frames stepped since the entry count too, so the total is still just short of nine
    // seconds here, and the extra second below carries it past.
    f.StepSeconds(8.8);
    EXPECT_EQ(f.Successes(), 0);
    f.StepSeconds(1.0);
    const auto success = f.First("log", {{"msg", "Success Fun"}});
    ASSERT_TRUE(success);
    // Things happen only on frame boundaries, so the delay may miss nine seconds by about a frame.
    EXPECT_NEAR(*success, *entry + 9.0, 1.5 * f.dt);
    // By now more than 17 s have passed since the second walk-in, so a sequence started by it
    // would have logged its own success.
    f.StepSeconds(8.0);
    EXPECT_EQ(f.Successes(), 1);
}

// The car appears at the x and z where WalkIn puts the player, and the wait outlasts the
// nine-second sequence, so a start by the wrong object would show in both checks.
TEST(RaceStart, ACarDrivingInStartsNothing) {
    Race f;
    f.Intruder("Car", {30, 1, -10});
    f.StepSeconds(10.0);
    EXPECT_FALSE(f.Active("Level00/RunningKid0"));
    EXPECT_EQ(f.Successes(), 0);
}

// One faulty set-up of the race: the lengths the two arrays are cut to, the text the error must
// contain, and how far the swap gets before it stops.
struct ShortArrays {
    const char* name;
    std::size_t on;
    std::size_t off;
    const char* named;
    int switched;  // pairs fully switched before the stop
};

class RaceWithShortArrays : public ::testing::TestWithParam<ShortArrays> {};

TEST_P(RaceWithShortArrays, StopsAtTheMissingEntryWithALineNamingTheField) {
    const ShortArrays c = GetParam();
    Race f;
    // The arrays are cut after the scene is loaded but before the player enters, since the entry
    // is what reads them. A length of 5 keeps all five kids.
    f.start.Onobject.resize(c.on);
    f.start.OffObject.resize(c.off);
    f.WalkIn();
    EXPECT_TRUE(f.ErrorNames({"Level00/RaceStart", "RaceKids", c.named}));
    // Pairs before the gap stay switched and nothing is rolled back. With ThreeOn, waiting kids 0
    // to 2 are gone while 3 and 4 are still there.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.Active("Level00/WaitingKid" + std::to_string(i)), i >= c.switched) << i;
    f.StepSeconds(10.0);
    EXPECT_EQ(f.Successes(), 0) << "the success sequence is never scheduled";
}

// Indices start at zero, so the entry reported as needed equals the array's length: 3 entries lack
// entry 3. The lambda turns the name field into the test's suffix, so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Faults, RaceWithShortArrays,
    ::testing::Values(ShortArrays{"ThreeOn", 3, 5, "RaceKids.Onobject has 3 entries, entry 3 is needed", 3},
                      ShortArrays{"FourOff", 5, 4, "RaceKids.OffObject has 4 entries, entry 4 is needed", 4},
                      ShortArrays{"NoneOn", 0, 5, "RaceKids.Onobject has 0 entries, entry 0 is needed", 0}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- walkers

/// A walker made in the open north-west of the course with the given waypoints (x, z on the ground).
struct WalkerWorld : OutdoorWorld {
    // Waypoints become world objects whose transforms the patrol refers to; the y of each vec2 is
    // the world's z. An empty list is allowed and gives a walker with nowhere to go.
    SceneObject& MakeWalker(const std::vector<glm::vec2>& waypoints) {
        std::vector<Ref<Transform>> points;
        for (std::size_t i = 0; i < waypoints.size(); ++i) {
            SceneObject& p = world.CreateObject("Point" + std::to_string(i));
            p.GetTransform().SetPosition({waypoints[i].x, 0, waypoints[i].y});
            points.emplace_back(&p.GetTransform());
        }
        SceneObject& w = world.CreateObject("TestWalker");
        // The walker stays off until it is complete, so that when Patrol wakes it finds its agent,
        // points and standing figure already set.
        w.SetActive(false);
        w.GetTransform().SetPosition({cStart.x, 0, cStart.y});
        auto& agent = w.AddComponent<NavAgent>();
        // At 20 units per second squared, full speed is reached after 4 / 20 = 0.2 s, so the tests
        // can estimate walking times from distance / 4.
        agent.speed = 4.0f;
        agent.acceleration = 20.0f;
        auto& capsule = w.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.7f);
        // Half the height of 1.7, which puts the capsule's lower end at the object's origin on the
        // ground.
        capsule.SetCenter({0, 0.85f, 0});
        auto& patrol = w.AddComponent<Patrol>();
        patrol.points = points;
        SceneObject& stand = world.CreateObject("TestStand");
        // Off from the start, so finding it active later proves that the patrol swapped the
        // figures.
        stand.SetActive(false);
        patrol.StandWomen = &stand;
        w.SetActive(true);
        return w;
    }
    static constexpr glm::vec2 cStart{-20, 20};
};

// No frame is stepped between building the walker and the checks, so both effects must come from
// the waking itself.
TEST(Patrol, OnWakingItTurnsAutoBrakingOffAndHeadsForTheFirstWaypoint) {
    WalkerWorld f;
    SceneObject& w = f.MakeWalker({{-12, 20}});
    EXPECT_FALSE(Need<NavAgent>(w).autoBraking);
    EXPECT_EQ(Need<NavAgent>(w).Destination(), glm::vec3(-12, 0, 20));
}

// A second of frames follows the waking, so a report repeated per frame would push the error count
// above one.
TEST(Patrol, AWalkerWithoutAnAgentIsReportedOnceWhenItWakes) {
    WalkerWorld f;
    SceneObject& w = f.world.CreateObject("AgentlessWalker");
    w.SetActive(false);
    w.AddComponent<Patrol>();
    w.SetActive(true);
    f.StepSeconds(1.0);
    EXPECT_TRUE(f.ErrorNames({"AgentlessWalker", "Patrol", "needs a NavAgent on its own object"}));
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 1) << "not a line a frame";
}

TEST(Patrol, WithoutWaypointsItStandsStill) {
    WalkerWorld f;
    SceneObject& w = f.MakeWalker({});
    f.StepSeconds(3.0);
    EXPECT_FALSE(Need<NavAgent>(w).HasPath());
    EXPECT_EQ(w.GetComponent<Patrol>()->DestPoint(), 0);
    const glm::vec3 at = w.GetTransform().Position();
    EXPECT_NEAR(at.x, WalkerWorld::cStart.x, 1e-3f);
    EXPECT_NEAR(at.z, WalkerWorld::cStart.y, 1e-3f);
}

// The next waypoint after the only one is that same one, so the destination must hold in every
// frame, also after arrival. The way is about 8.9 units long, a little over two seconds at speed
// 4.
TEST(Patrol, WithOneWaypointItWalksThereAndKeepsItAsItsDestination) {
    WalkerWorld f;
    SceneObject& w = f.MakeWalker({{-12, 24}});
    NavAgent& agent = *w.GetComponent<NavAgent>();
    for (int i = 0; i < 250; ++i) {
        f.Step();
        ASSERT_EQ(agent.Destination(), glm::vec3(-12, 0, 24)) << "frame " << i;
    }
    const glm::vec3 at = w.GetTransform().Position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(-12, 24)), 0.5f);
    EXPECT_EQ(w.GetComponent<Patrol>()->DestPoint(), 0);
}

TEST(Patrol, WithThreeWaypointsItLoopsAndSetsTheNextOnceCloserThanHalfAMetre) {
    WalkerWorld f;
    const std::vector<glm::vec2> abc = {{-14, 20}, {-14, 28}, {-22, 26}};
    SceneObject& w = f.MakeWalker(abc);
    NavAgent& agent = *w.GetComponent<NavAgent>();
    std::vector<int> order;
    // Waking has already set the first waypoint, so the recorded order begins with 0 before any
    // switch is seen.
    glm::vec3 current = agent.Destination();
    order.push_back(0);
    // Seven entries are the first waypoint plus six switches, two full rounds. The frame limit
    // makes a stuck walker fail the order check instead of looping for ever.
    for (int i = 0; i < 1200 && order.size() < 7; ++i) {
        // Taken before the step because the switch happens inside it; afterwards the walker may
        // already have moved on.
        const glm::vec3 before = w.GetTransform().Position();
        f.Step();
        if (agent.Destination() == current) continue;
        // The switch came in the frame the walker got within 0.5 of the waypoint it was heading for.
        const float left = glm::distance(glm::vec2(before.x, before.z), glm::vec2(current.x, current.z));
        // The position is one frame old, so the walker may have been up to speed * dt further away
        // than the 0.5 at which it switches.
        EXPECT_LT(left, 0.5f + agent.speed * f.dt) << "switch " << order.size();
        current = agent.Destination();
        // Exact comparison works because the destination is the waypoint's own whole-number
        // position. A destination matching no waypoint adds nothing, and the final order check
        // then fails.
        for (int k = 0; k < 3; ++k)
            if (glm::vec2(current.x, current.z) == abc[static_cast<std::size_t>(k)]) order.push_back(k);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

struct WallCase {
    const char* tag;
    bool swapped;
};

class WalkerIntoAVolume : public ::testing::TestWithParam<WallCase> {};

TEST_P(WalkerIntoAVolume, OnlyAWallReplacesItByItsStandingFigure) {
    WalkerWorld f;
    SceneObject& volume = f.world.CreateObject("TestVolume");
    volume.SetActive(false);
    volume.SetTag(GetParam().tag);
    // The box covers x -16.5 to -15.5 and z 18 to 22, right across the straight way from (-20, 20)
    // to (-12, 20).
    volume.GetTransform().SetPosition({-16, 1, 20});
    auto& box = volume.AddComponent<BoxCollider>();
    box.SetSize({1, 2, 4});
    // A trigger in every case, so the box itself does not hold the walker up and only the tag can
    // make the difference.
    box.SetTrigger(true);
    volume.SetActive(true);
    SceneObject& w = f.MakeWalker({{-12, 20}});
    // Keeps hold of the walker for the checks after it may have been switched off.
    const Ref<SceneObject> walker(w);
    // Eight units at speed 4 take about two seconds, so an unhindered walker has arrived by then.
    f.StepSeconds(3.0);
    EXPECT_EQ(f.Active("TestStand"), GetParam().swapped);
    EXPECT_EQ(walker->ActiveSelf(), !GetParam().swapped);
    const glm::vec3 at = walker->GetTransform().Position();
    if (GetParam().swapped)
        EXPECT_LT(at.x, -16.0f) << "stopped at the volume";
    else
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(-12, 20)), 0.5f) << "walked on through it";
}

INSTANTIATE_TEST_SUITE_P(Tags, WalkerIntoAVolume,
                         ::testing::Values(WallCase{"Wall", true}, WallCase{"CheckPoint", false},
                                           WallCase{"Player", false}),
                         [](const auto& p) { return std::string(p.param.tag); });

}  // namespace
}  // namespace fd::test
