// NavMotion stepped at 60 Hz over a real navmesh: reaching a goal behind a wall, braking, stopping
// distance, zero time steps, acceleration, turning, and goals that cannot be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "NavTestLevel.h"
#include "engine/nav/NavMotion.h"

namespace fd {
namespace {

using namespace navtest;

// Each test builds a NavMotion as a plain value, gives it a destination and steps it by hand, so
// no scene or timer takes part. The fixture bakes one navmesh for the whole suite, and
// SetDestination and Advance both take that mesh as an argument. Tests that need an exact number
// of frames call Advance directly, while those that care about the arrival go through Walk with a
// per-frame check. Expected distances and times follow from the level's layout and the settings
// each test sets.
constexpr float cFrame = 1.0f / 60.0f;

// Height is left out, so a navmesh surface slightly above or below the floor does not count as
// distance from the goal.
float HorizontalDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavMotionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Result<NavBuild> built = NavMesh::Build(MakeLevel());
        // A fatal assertion leaves just this function, so a failed bake keeps sMesh null and SetUp
        // then stops each test before its body dereferences it.
        ASSERT_TRUE(built.Ok()) << built.Error();
        sMesh = std::make_unique<NavMesh>(std::move(built->mesh));
    }
    static void TearDownTestSuite() { sMesh.reset(); }

    void SetUp() override { ASSERT_NE(sMesh, nullptr); }

    // Steps until arrival or `seconds` run out; `onFrame` sees the state before and after each step.
    // Returns the number of frames stepped.
    static int Walk(NavMotion& motion, float seconds,
                    const std::function<void(glm::vec3 before, const NavMotion& after)>& onFrame = {}) {
        // The limit ends the loop for an agent that never arrives, so callers check `arrived`
        // afterwards. An agent that has already arrived is not stepped at all.
        const int maxFrames = static_cast<int>(seconds / cFrame);
        int frame = 0;
        for (; frame < maxFrames && !motion.arrived; ++frame) {
            // Copied before the step because Advance changes the position in place.
            const glm::vec3 before = motion.position;
            motion.Advance(*sMesh, cFrame);
            if (onFrame) onFrame(before, motion);
        }
        return frame;
    }

    // Sets the position as given, without snapping it to the mesh; everything else keeps its
    // defaults until the test changes it.
    static NavMotion AgentAt(glm::vec3 position) {
        NavMotion motion;
        motion.position = position;
        return motion;
    }

    static inline std::unique_ptr<NavMesh> sMesh;
};

TEST_F(NavMotionTest, ReachesAPointBehindTheWallWithoutPassingThroughIt) {
    const glm::vec3 goal{-5, 0, 5};
    NavMotion motion = AgentAt({-5, 0, -5});
    ASSERT_EQ(motion.SetDestination(*sMesh, goal), NavPathStatus::Complete);
    EXPECT_FALSE(motion.pathPending);
    EXPECT_TRUE(motion.hasPath);
    const float planned = motion.RemainingDistance();
    // The straight line is 10 m, but the way round the wall's end at x = 6 is about 12 m on each
    // side, some 24.5 m in all.
    EXPECT_GT(planned, 20.0f);

    int crossings = 0;
    Walk(motion, 30.0f, [&](glm::vec3 before, const NavMotion& after) {
        EXPECT_FALSE(cWall.Contains(after.position, 0.1f)) << after.position.x << ", " << after.position.z;
        // Contains sees just the end of a step; this also catches a step that cuts a corner of the
        // wall or jumps across it.
        EXPECT_FALSE(cWall.Crosses(before, after.position, 0.1f));
        // A change of side shows as a change in the sign of z. The count must end at 1, so
        // wandering back through the gap fails too.
        if ((before.z < 0.0f) != (after.position.z < 0.0f)) {
            ++crossings;
            EXPECT_GT(after.position.x, cWallMax.x) << "changed sides away from the gap";
        }
    });

    EXPECT_TRUE(motion.arrived);
    EXPECT_EQ(crossings, 1);
    EXPECT_LT(motion.RemainingDistance(), 0.5f);
    EXPECT_LT(HorizontalDistance(motion.position, goal), 0.5f);
    EXPECT_EQ(motion.velocity, glm::vec3(0.0f));
}

TEST_F(NavMotionTest, AutoBrakingDecidesHowTheAgentArrives) {
    struct Case {
        bool autoBraking;
        bool fullSpeedAtTheEnd;
    };
    // A straight 6 m leg along +X, so position.x - goal.x is negative before the goal and positive
    // past it.
    const glm::vec3 start{-8, 0, -5}, goal{-2, 0, -5};
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.autoBraking ? "auto-braking" : "no braking");
        NavMotion motion = AgentAt(start);
        motion.settings.autoBraking = c.autoBraking;
        ASSERT_EQ(motion.SetDestination(*sMesh, goal), NavPathStatus::Complete);

        float fastestNearEnd = 0.0f;  // over the last 0.3 m
        float lastMovingSpeed = 0.0f;
        float farthest = -1.0f;  // progress along +X past the goal
        Walk(motion, 10.0f, [&](glm::vec3, const NavMotion& after) {
            const float speed = glm::length(after.velocity);
            // Zero speeds are skipped so that the stop on arrival does not overwrite the speed of
            // the last moving step.
            if (speed > 0.0f) lastMovingSpeed = speed;
            if (after.RemainingDistance() < 0.3f) fastestNearEnd = std::max(fastestNearEnd, speed);
            farthest = std::max(farthest, after.position.x - goal.x);
        });

        ASSERT_TRUE(motion.arrived);
        const float top = motion.settings.speed;
        if (c.fullSpeedAtTheEnd) {
            EXPECT_NEAR(fastestNearEnd, top, 1e-3f);
            EXPECT_NEAR(lastMovingSpeed, top, 1e-3f);
        } else {
            // v = sqrt(2 a d) at d = 0.3 m is about 2.2 m/s.
            EXPECT_LT(fastestNearEnd, 0.7f * top);
            // The last moving step is closer to the goal than the 0.3 m window, hence a tighter
            // bound than the one above.
            EXPECT_LT(lastMovingSpeed, 0.3f * top);
        }
        // At 3 m/s one frame covers 5 cm, so staying within 1 mm means the last step is cut to end
        // at the goal.
        EXPECT_LE(farthest, 1e-3f) << "overshot the goal";
        EXPECT_LT(HorizontalDistance(motion.position, goal), 0.02f);
        EXPECT_EQ(motion.velocity, glm::vec3(0.0f));

        const glm::vec3 stopped = motion.position;
        for (int i = 0; i < 30; ++i) motion.Advance(*sMesh, cFrame);
        EXPECT_EQ(motion.position, stopped) << "stays put after arriving";
    }
}

TEST_F(NavMotionTest, StopsOnceThePathLeftIsWithinTheStoppingDistance) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
        float expectedRemaining;
    };
    // The path is 6 m long; a stopping distance beyond that means the agent is already there.
    const std::vector<Case> cases = {
        {0.0f, true, 0.0f},  {1.0f, true, 1.0f},  {2.5f, true, 2.5f},
        {1.0f, false, 1.0f}, {2.5f, false, 2.5f}, {10.0f, true, 6.0f},
    };
    const glm::vec3 start{-8, 0, -5}, goal{-2, 0, -5};
    for (const Case& c : cases) {
        SCOPED_TRACE("stopping distance " + std::to_string(c.stoppingDistance) +
                     (c.autoBraking ? " braking" : " no braking"));
        NavMotion motion = AgentAt(start);
        motion.settings.stoppingDistance = c.stoppingDistance;
        motion.settings.autoBraking = c.autoBraking;
        ASSERT_EQ(motion.SetDestination(*sMesh, goal), NavPathStatus::Complete);
        Walk(motion, 10.0f);

        ASSERT_TRUE(motion.arrived);
        // The path is straight, so the distance along it and the distance to the goal must agree.
        // The 2 cm tolerance is less than a frame's travel at 3 m/s, so an unbraked agent must
        // also stop at the distance itself, not one step later.
        EXPECT_NEAR(motion.RemainingDistance(), c.expectedRemaining, 0.02f);
        EXPECT_NEAR(HorizontalDistance(motion.position, goal), c.expectedRemaining, 0.02f);
        EXPECT_EQ(motion.velocity, glm::vec3(0.0f));
    }
}

TEST_F(NavMotionTest, ZeroTimeStepMovesNothing) {
    NavMotion motion = AgentAt({-8, 0, -5});
    motion.SetDestination(*sMesh, {5, 0, -5});
    const glm::vec3 start = motion.position;
    for (int i = 0; i < 3; ++i) motion.Advance(*sMesh, 0.0f);
    EXPECT_EQ(motion.position, start);
    // Exact comparison also catches a velocity got by dividing by the time step: 0/0 is not a
    // number and equals nothing.
    EXPECT_EQ(motion.velocity, glm::vec3(0.0f));

    for (int i = 0; i < 30; ++i) motion.Advance(*sMesh, cFrame);
    // A copy taken in mid-walk, so the zero step is checked against a moving agent as well as a
    // resting one.
    const NavMotion walking = motion;
    ASSERT_GT(glm::length(walking.velocity), 0.0f);
    motion.Advance(*sMesh, 0.0f);
    EXPECT_EQ(motion.position, walking.position);
    EXPECT_EQ(motion.velocity, walking.velocity);
    EXPECT_EQ(motion.cornerIndex, walking.cornerIndex);
    EXPECT_FLOAT_EQ(motion.RemainingDistance(), walking.RemainingDistance());
    EXPECT_FLOAT_EQ(motion.yawDegrees, walking.yawDegrees);
}

TEST_F(NavMotionTest, PendingRequestIsComputedByTheNextAdvance) {
    NavMotion motion = AgentAt({-8, 0, -5});
    // Sets the request fields directly instead of calling SetDestination, which leaves the path
    // search to Advance.
    motion.destination = {-8, 0, 5};
    motion.pathPending = true;
    EXPECT_TRUE(std::isinf(motion.RemainingDistance())) << "unknown while pending";

    // A zero step separates the path search from the movement that a longer step would add.
    motion.Advance(*sMesh, 0.0f);
    EXPECT_FALSE(motion.pathPending);
    EXPECT_TRUE(motion.hasPath);
    EXPECT_EQ(motion.pathStatus, NavPathStatus::Complete);
    EXPECT_EQ(motion.position, glm::vec3(-8, 0, -5)) << "computing the path is not moving";
    EXPECT_GT(motion.RemainingDistance(), 20.0f);
}

TEST_F(NavMotionTest, AcceleratesFromRestAtTheGivenRateUpToTheSpeed) {
    NavMotion motion = AgentAt({-8, 0, -5});
    motion.settings.speed = 3.0f;
    motion.settings.acceleration = 4.0f;
    motion.SetDestination(*sMesh, {5, 0, -5});

    for (int i = 0; i < 15; ++i) motion.Advance(*sMesh, cFrame);  // 0.25 s
    EXPECT_NEAR(glm::length(motion.velocity), 1.0f, 1e-3f);
    // 0.5 * 4 * 0.25^2 is 0.125 m. Summing 15 frames gives about 0.133 m if the speed is raised
    // before each move and 0.117 m if after; the tolerance accepts both.
    EXPECT_NEAR(motion.position.x - -8.0f, 0.5f * 4.0f * 0.25f * 0.25f, 0.02f);

    for (int i = 0; i < 45; ++i) motion.Advance(*sMesh, cFrame);  // 1 s: capped after 0.75 s
    // After 1 s the agent has gone about 1.9 m of 13 m, and braking from 3 m/s at 4 m/s^2 takes
    // 1.125 m, so slowing for the goal has not begun.
    EXPECT_NEAR(glm::length(motion.velocity), 3.0f, 1e-3f);
    EXPECT_GT(motion.velocity.x, 0.0f);
}

TEST_F(NavMotionTest, TurnsTowardsTheTravelDirectionAtTheAngularSpeed) {
    NavMotion motion = AgentAt({-5, 0, -2});
    motion.settings.angularSpeed = 120.0f;
    motion.yawDegrees = 0.0f;  // facing +Z, the goal is behind
    motion.SetDestination(*sMesh, {-5, 0, -8});

    motion.Advance(*sMesh, cFrame);
    // 120 degrees per second over 1/60 s is 2 degrees. The sign is dropped because a half turn is
    // equally short either way.
    EXPECT_NEAR(std::abs(motion.yawDegrees), 2.0f, 1e-3f);
    EXPECT_LT(motion.position.z, -2.0f) << "moves while it turns";

    // 180 degrees take 90 frames at this rate; the remaining frames show that the yaw does not
    // swing past the travel direction.
    for (int i = 0; i < 120; ++i) motion.Advance(*sMesh, cFrame);
    EXPECT_NEAR(std::abs(motion.yawDegrees), 180.0f, 1e-3f);

    NavMotion instant = AgentAt({-5, 0, -2});
    // An angular speed of 0 means turning at once, not never turning: one frame covers the full 90
    // degrees.
    instant.settings.angularSpeed = 0.0f;
    instant.SetDestination(*sMesh, {1, 0, -2});
    instant.Advance(*sMesh, cFrame);
    EXPECT_NEAR(instant.yawDegrees, 90.0f, 1e-3f) << "+X is a quarter turn to the right";
}

TEST_F(NavMotionTest, AgentAboveTheSurfaceIsPutOntoItByItsFirstStep) {
    NavMotion motion = AgentAt({2, 0.8f, -5});
    ASSERT_EQ(motion.SetDestination(*sMesh, {5, 0, -5}), NavPathStatus::Complete);
    // The height is asked of the mesh rather than taken as 0, since the baked surface may lie
    // slightly off the floor.
    const std::optional<glm::vec3> surface = sMesh->ClosestPoint({2, 0, -5});
    ASSERT_TRUE(surface.has_value());

    motion.Advance(*sMesh, cFrame);
    EXPECT_NEAR(motion.position.y, surface->y, 0.01f);
    EXPECT_GT(motion.position.x, 2.0f);
}

TEST_F(NavMotionTest, UnreachableGoalOnAPlatformIsApproachedWithoutClimbingOrCrossingWalls) {
    const glm::vec3 onPlatform{-7.5f, 1.0f, 7.5f};
    NavMotion motion = AgentAt({-5, 0, -5});
    // The platform's top is walkable but not connected to the floor, so the path is Partial and
    // leads to a reachable point instead, through the gap in the wall.
    ASSERT_EQ(motion.SetDestination(*sMesh, onPlatform), NavPathStatus::Partial);
    EXPECT_TRUE(motion.hasPath);

    Walk(motion, 30.0f, [&](glm::vec3 before, const NavMotion& after) {
        EXPECT_FALSE(cBlock.Contains(after.position, 0.1f)) << after.position.x << ", " << after.position.z;
        EXPECT_FALSE(cBlock.Crosses(before, after.position, 0.1f));
        EXPECT_FALSE(cWall.Crosses(before, after.position, 0.1f));
        EXPECT_LT(after.position.y, 0.3f);
    });

    EXPECT_TRUE(motion.arrived) << "walks to the closest reachable point and stops there";
    EXPECT_EQ(motion.pathStatus, NavPathStatus::Partial);
    // The remaining distance runs to the end of the partial path, not to the requested goal, so it
    // falls to about 0 while the agent is still over 1 m from the platform's centre.
    EXPECT_LT(motion.RemainingDistance(), 0.01f);
    EXPECT_GT(HorizontalDistance(motion.position, onPlatform), 1.0f);
}

TEST_F(NavMotionTest, GoalFarOffTheMeshLeavesTheAgentStanding) {
    NavMotion motion = AgentAt({-5, 0, -5});
    motion.SetDestination(*sMesh, {2, 0, -5});
    // Half a second of walking gives the agent a speed and a valid path, both of which the failed
    // request must drop.
    for (int i = 0; i < 30; ++i) motion.Advance(*sMesh, cFrame);
    ASSERT_GT(glm::length(motion.velocity), 0.0f);

    // The floor ends at 10 on both axes, so this goal is 40 m outside it on each.
    EXPECT_EQ(motion.SetDestination(*sMesh, {50, 0, 50}), NavPathStatus::NoPath);
    EXPECT_FALSE(motion.hasPath);
    EXPECT_TRUE(std::isinf(motion.RemainingDistance()));
    // Taken after the failed request but before the next Advance, so even one frame of coasting at
    // the old speed would fail the comparison.
    const glm::vec3 standing = motion.position;
    for (int i = 0; i < 30; ++i) motion.Advance(*sMesh, cFrame);
    EXPECT_EQ(motion.position, standing);
    EXPECT_EQ(motion.velocity, glm::vec3(0.0f));
}

}  // namespace
}  // namespace fd
