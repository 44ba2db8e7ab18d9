// Walking and jumping on the character mover over a real floor: grounded jumps, gravity, pause, speed.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerRig.h"

namespace fd::test {
namespace {

// Taps jump and sets the axes on a player over a real floor, then reads the velocity from
// MoveDirection and the position of the feet. On the ground the axes decide the horizontal
// velocity; in the air it is kept, and the vertical part loses gravity * dt each frame. Tests that
// start from standing call Settle first, as a jump or a walking speed depends on being grounded. A
// tap takes one frame, so the velocity read after it already includes one frame of gravity.
TEST(PlayerMove, JumpsOnlyFromTheGround) {
    CharacterWorld w;
    MakeFloor(w);
    PlayerRig rig(w);
    ASSERT_TRUE(rig.Settle());
    const float ground = rig.Feet().y;

    rig.Tap(InputButton::Jump);
    // With 8 m/s and 20 m/s² at 1/60 s this is 8 - 0.333 = 7.667.
    EXPECT_NEAR(rig.move->MoveDirection().y, rig.move->jumpSpeed - rig.move->gravity * w.dt, 1e-4f);
    EXPECT_TRUE(rig.modelAnimator->GetBool("jump"));
    w.Step(5);
    EXPECT_FALSE(rig.mover->IsGrounded());
    EXPECT_GT(rig.Feet().y, ground + 0.3f);

    // A second press in the air changes nothing: the vertical speed keeps falling by gravity.
    const float before = rig.move->MoveDirection().y;
    rig.Tap(InputButton::Jump);
    EXPECT_NEAR(rig.move->MoveDirection().y, before - rig.move->gravity * w.dt, 1e-4f);

    // Back on the ground after the arc (8 m/s up at 20 m/s² is 0.8 s).
    w.Step(60);
    EXPECT_TRUE(rig.mover->IsGrounded());
    EXPECT_NEAR(rig.Feet().y, ground, 0.05f);
    EXPECT_TRUE(rig.modelAnimator->GetBool("jump")) << "nothing sets jump back to false";
}

TEST(PlayerMove, AJumpPressedInTheAirDoesNothing) {
    CharacterWorld w;
    MakeFloor(w);
    PlayerRig rig(w, {.feet = {0, 3, 0}});
    // One frame lets the mover find that nothing is underfoot before jump is pressed.
    w.Step();
    ASSERT_FALSE(rig.mover->IsGrounded());
    rig.Tap(InputButton::Jump);
    // Still falling: an accepted jump would have made this nearly the full jump speed upwards.
    EXPECT_LT(rig.move->MoveDirection().y, 0.0f);
    EXPECT_FALSE(rig.modelAnimator->GetBool("jump"));
}

TEST(PlayerMove, ZeroFrameTimeMovesNothingAndAddsNoGravity) {
    CharacterWorld w;
    MakeFloor(w);
    PlayerRig rig(w);
    ASSERT_TRUE(rig.Settle());
    rig.Tap(InputButton::Jump);
    w.Step(3);  // in the air, rising
    ASSERT_FALSE(rig.mover->IsGrounded());

    const glm::vec3 feet = rig.Feet();
    const glm::vec3 velocity = rig.move->MoveDirection();
    w.world.SetTimeScale(0.0f);
    // Full forward during the pause, to show that input has no effect on position or velocity
    // while time stands still.
    rig.In().SetAxis(InputAxis::Vertical, 1.0f);
    w.Step(20);
    ExpectVec(rig.Feet(), feet, 1e-5f, "position while paused");
    ExpectVec(rig.move->MoveDirection(), velocity, 1e-5f, "velocity while paused");

    w.world.SetTimeScale(1.0f);
    w.Step();
    // One frame of gravity, however long the pause was. Had the 20 paused frames counted too, 21 *
    // 20 / 60 = 7 m/s would be gone.
    EXPECT_NEAR(rig.move->MoveDirection().y, velocity.y - rig.move->gravity * w.dt, 1e-4f);
}

TEST(PlayerMove, FullDiagonalIsRootTwoFasterThanStraightAndFollowsTheFacing) {
    struct Case {
        float h, v;
        float expectedSpeed;
    };
    // The two axes add up without being limited to length 1: 6 on each gives sqrt(36 + 36), about
    // 8.49 m/s. Half deflection gives half the speed.
    const Case cases[] = {{0, 1, 6.0f},
                          {1, 0, 6.0f},
                          {1, 1, 6.0f * std::sqrt(2.0f)},
                          {-1, -1, 6.0f * std::sqrt(2.0f)},
                          {0, 0.5f, 3.0f}};
    for (const auto& c : cases) {
        CharacterWorld w;
        MakeFloor(w);
        PlayerRig rig(w);
        rig.player->GetTransform().SetEulerAngles({0, 90, 0});  // facing world +X
        ASSERT_TRUE(rig.Settle());
        const glm::vec3 start = rig.Feet();
        rig.In().SetAxis(InputAxis::Horizontal, c.h);
        rig.In().SetAxis(InputAxis::Vertical, c.v);
        w.Step(30);
        const glm::vec3 moved = rig.Feet() - start;
        const float seconds = 30 * w.dt;
        // Height is left out, so just the walking counts. Over 0.5 s the diagonal covers about
        // 4.24 m.
        EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)) / seconds, c.expectedSpeed, 0.05f)
            << "h " << c.h << " v " << c.v;
        // Own axes: forward is world +X, right is world -Z.
        EXPECT_NEAR(moved.x / seconds, c.v * 6.0f, 0.05f);
        // With the player turned to face +X, h = 1 must give -6 m/s along z.
        EXPECT_NEAR(moved.z / seconds, -c.h * 6.0f, 0.05f);
        EXPECT_TRUE(rig.mover->IsGrounded());
    }
}

TEST(PlayerMove, KeepsTheGroundVelocityInTheAirAndIgnoresTheAxesThere) {
    CharacterWorld w;
    MakeFloor(w);
    PlayerRig rig(w);
    ASSERT_TRUE(rig.Settle());
    rig.In().SetAxis(InputAxis::Vertical, 1.0f);
    w.Step(5);
    // Leaves the ground with the forward axis still full; the axes change afterwards, so an effect
    // of theirs in the air would show as x above 0 or z below 6.
    rig.Tap(InputButton::Jump);
    rig.In().SetAxis(InputAxis::Vertical, 0.0f);
    rig.In().SetAxis(InputAxis::Horizontal, 1.0f);
    const float z = rig.Feet().z;
    w.Step(10);
    ASSERT_FALSE(rig.mover->IsGrounded());
    EXPECT_NEAR(rig.move->MoveDirection().z, 6.0f, 1e-4f);
    EXPECT_NEAR(rig.move->MoveDirection().x, 0.0f, 1e-4f);
    // Ten frames are 1/6 s, so 6 m/s carries the player 1 m.
    EXPECT_NEAR(rig.Feet().z - z, 6.0f * 10 * w.dt, 0.02f);
}

TEST(PlayerMove, WithoutACharacterMoverLogsTheMissingReference) {
    CharacterWorld w;
    SceneObject& o = w.Make("Player");
    o.AddComponent<PlayerMove>();
    CharacterWorld::Activate(o);
    w.Step(2);
    // Exactly one error for each of the two frames, and none from creating the object.
    EXPECT_EQ(w.Errors("missing reference: PlayerMove.mController"), 2);
}

}  // namespace
}  // namespace fd::test
