// Spinning and moving props: rates per second of game time, own axes, homing on a target, pause.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CharacterWorld.h"
#include "engine/core/Transform.h"
#include "game/characters/RotateCar.h"
#include "game/characters/TranslaeObject.h"

namespace fd::test {
namespace {

// Steps a world by a known number of frames and compares a prop's transform with a result worked
// out by hand. RotateCar is judged by the angle between rotations, TranslaeObject by world
// position and facing. Components are set up before Activate, so the first step already runs with
// the values of the case. Pausing goes through the world's time scale: steps go on, but both kinds
// of prop must stand still.
struct SpinCase {
    float speed;
    float dt;
    glm::vec3 expectedEuler;  // one frame's turn about the own X and Y axes
};

TEST(RotateCar, TurnsByNinetyDegreesPerSecondDividedBySpeed) {
    const SpinCase cases[] = {
        {4.0f, 0.1f, {2.25f, 2.25f, 0.0f}},    // the default: 22.5 degrees per second
        {8.0f, 0.1f, {1.125f, 1.125f, 0.0f}},  // a larger speed spins slower
        {1.0f, 0.5f, {45.0f, 45.0f, 0.0f}},
        {4.0f, 0.0f, {0.0f, 0.0f, 0.0f}},  // no game time, no turn
    };
    for (const auto& c : cases) {
        CharacterWorld w;
        w.dt = c.dt;
        SceneObject& ball = w.Make("Ball");
        // The 30 degree yaw makes the order visible: turning about the world axes would give a
        // different result from turning about the ball's own.
        ball.GetTransform().SetEulerAngles({0, 30, 0});
        const glm::quat before = ball.GetTransform().Rotation();
        ball.AddComponent<RotateCar>().speed = c.speed;
        CharacterWorld::Activate(ball);
        w.Step();
        // About its own axes: the turn is applied after the existing rotation.
        const glm::quat expected = before * EulerToQuat(c.expectedEuler);
        EXPECT_LT(AngleBetween(ball.GetTransform().Rotation(), expected), 1e-2f)
            << "speed " << c.speed << " dt " << c.dt;
    }
}

TEST(RotateCar, StandsStillWhileTheGameIsPaused) {
    CharacterWorld w;
    SceneObject& ball = w.Make("Ball");
    ball.AddComponent<RotateCar>();
    CharacterWorld::Activate(ball);
    w.world.SetTimeScale(0.0f);
    w.Step(30);
    EXPECT_LT(AngleBetween(ball.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
    w.world.SetTimeScale(1.0f);
    w.Step();
    // Moving again shows that the component was alive during the pause: at 60 frames a second one
    // frame turns 22.5 / 60, about 0.38 degrees per axis.
    EXPECT_GT(AngleBetween(ball.GetTransform().Rotation(), glm::quat(1, 0, 0, 0)), 0.1f);
}

TEST(RotateCar, ASpeedThatCannotDivideLeavesThePropAndItsChildrenStillAndLogsOnce) {
    // The rate is 90 / speed, so a zero of either sign gives an infinite rate and NaN stays NaN.
    // Infinity would give a rate of zero, yet it is logged as well.
    for (const float speed : {0.0f, -0.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        CharacterWorld w;
        SceneObject& ball = w.Make("Ball", {1, 2, 3});
        ball.GetTransform().SetEulerAngles({0, 30, 0});
        // The child's world position is worked out through the parent's rotation, so a NaN in the
        // ball's rotation would show here.
        SceneObject& patch = w.Make("Patch", {0, 0, 0.5f}, &ball.GetTransform());
        CharacterWorld::Activate(patch);
        const glm::quat before = ball.GetTransform().Rotation();
        ball.AddComponent<RotateCar>().speed = speed;
        CharacterWorld::Activate(ball);
        w.Step(10);
        const glm::quat after = ball.GetTransform().Rotation();
        EXPECT_LT(AngleBetween(after, before), 1e-4f) << "speed " << speed;
        const glm::vec3 child = patch.GetTransform().Position();
        EXPECT_TRUE(std::isfinite(child.x) && std::isfinite(child.y) && std::isfinite(child.z))
            << "speed " << speed;
        // Ten steps, one message: a bad speed is reported once per component rather than on each
        // frame.
        EXPECT_EQ(w.Errors("RotateCar on Ball: speed"), 1) << "speed " << speed;
    }
}

// The four flags are independent and their moves add up without normalising: forward and right at
// 2 m/s give 2 m on each axis, about 2.83 m in all.
struct MoveCase {
    const char* name;
    bool forward, backward, left, right;
    glm::vec3 expected;  // world displacement after one second at 2 m/s, facing world +X
};

TEST(TranslaeObject, MovesAlongItsOwnAxesAndTheFlagsAddUp) {
    // Turned to face world +X: own forward is +X, own right is -Z, own left is +Z.
    const MoveCase cases[] = {
        {"forward", true, false, false, false, {2, 0, 0}},
        {"backward", false, true, false, false, {-2, 0, 0}},
        {"left", false, false, true, false, {0, 0, 2}},
        {"right", false, false, false, true, {0, 0, -2}},
        {"forward and right", true, false, false, true, {2, 0, -2}},
        {"forward and backward cancel", true, true, false, false, {0, 0, 0}},
        {"all four cancel", true, true, true, true, {0, 0, 0}},
        {"none", false, false, false, false, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        CharacterWorld w;
        // 20 frames of 0.05 s make the one second that the table assumes.
        w.dt = 0.05f;
        SceneObject& prop = w.Make("Prop", {1, 0, 1});
        prop.GetTransform().SetEulerAngles({0, 90, 0});
        auto& mover = prop.AddComponent<TranslaeObject>();
        mover.forward = c.forward;
        mover.backward = c.backward;
        mover.left = c.left;
        mover.right = c.right;
        mover.speed = 2.0f;
        CharacterWorld::Activate(prop);
        w.Step(20);
        ExpectVec(prop.GetTransform().Position(), glm::vec3(1, 0, 1) + c.expected, 1e-3f, c.name);
    }
}

TEST(TranslaeObject, ZeroSpeedOrZeroFrameTimeMovesNothing) {
    for (const bool paused : {false, true}) {
        CharacterWorld w;
        SceneObject& prop = w.Make("Prop", {3, 0, 4});
        auto& mover = prop.AddComponent<TranslaeObject>();
        mover.forward = mover.right = true;
        // Each pass leaves a single reason to stand still: with speed 0 the time runs, and when
        // paused the speed is 5.
        mover.speed = paused ? 5.0f : 0.0f;
        CharacterWorld::Activate(prop);
        if (paused) w.world.SetTimeScale(0.0f);
        w.Step(30);
        ExpectVec(prop.GetTransform().Position(), {3, 0, 4}, 1e-5f, paused ? "paused" : "speed 0");
    }
}

TEST(TranslaeObject, ForwardMoverTurnsToItsTargetAndClosesIn) {
    CharacterWorld w;
    SceneObject& goal = w.Make("Goal", {10, 0, 10});
    CharacterWorld::Activate(goal);
    SceneObject& ball = w.Make("Ball", {0, 0, 0});
    auto& mover = ball.AddComponent<TranslaeObject>();
    mover.forward = true;
    mover.speed = 3.0f;
    mover.LookAtObject = &goal;
    CharacterWorld::Activate(ball);

    // First frame: moves along +Z (its facing before any turn), then faces the goal.
    w.Step();
    ExpectVec(ball.GetTransform().Position(), {0, 0, 3.0f * w.dt}, 1e-5f);
    const glm::vec3 toGoal = glm::normalize(goal.GetTransform().Position() - ball.GetTransform().Position());
    ExpectVec(ball.GetTransform().Forward(), toGoal, 1e-4f);

    float last = glm::distance(ball.GetTransform().Position(), goal.GetTransform().Position());
    for (int i = 0; i < 60; ++i) {
        w.Step();
        const float now = glm::distance(ball.GetTransform().Position(), goal.GetTransform().Position());
        EXPECT_LT(now, last) << "frame " << i;
        last = now;
    }
    // 61 frames at 0.05 m make 3.05 m of the 14.14 m, so the ball cannot overshoot. The first
    // frame went along +Z and closed only about 0.035 m, which leaves 11.107 against the computed
    // 11.092; the tolerance covers that.
    EXPECT_NEAR(last, std::sqrt(200.0f) - 3.0f * 61 * w.dt, 0.05f);
}

TEST(TranslaeObject, OnlyTheForwardMoveTurnsToTheTarget) {
    CharacterWorld w;
    SceneObject& goal = w.Make("Goal", {10, 0, 0});
    CharacterWorld::Activate(goal);
    SceneObject& prop = w.Make("Prop");
    auto& mover = prop.AddComponent<TranslaeObject>();
    // Left and right cancel, so the prop backs away along -Z. The goal on +X would swing the
    // facing by about 90 degrees if one of these moves turned it.
    mover.backward = mover.left = mover.right = true;
    mover.speed = 1.0f;
    mover.LookAtObject = &goal;
    CharacterWorld::Activate(prop);
    w.Step(10);
    ExpectVec(prop.GetTransform().Forward(), {0, 0, 1}, 1e-5f);
}

TEST(TranslaeObject, DisablingStopsTheMotionAtOnce) {
    CharacterWorld w;
    SceneObject& prop = w.Make("Prop");
    auto& mover = prop.AddComponent<TranslaeObject>();
    mover.forward = true;
    mover.speed = 6.0f;
    CharacterWorld::Activate(prop);
    w.Step(6);
    mover.SetEnabled(false);
    // Read after disabling and before the next step, so even one more frame of motion, 0.1 m at 60
    // frames a second, would fail the last check.
    const glm::vec3 stopped = prop.GetTransform().Position();
    EXPECT_GT(stopped.z, 0.5f);
    w.Step(6);
    ExpectVec(prop.GetTransform().Position(), stopped, 1e-6f);
}

}  // namespace
}  // namespace fd::test
