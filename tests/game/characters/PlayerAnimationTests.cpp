// Idle, walk and run choice of the player character in both animation modes, on the ground and off.
#include <gtest/gtest.h>

#include "PlayerRig.h"

namespace fd::test {
namespace {

// Sets the forward axis and the sprint button, steps the world, then reads which animation the
// player's model shows. A model is driven either by an animator's bools or by named clips, and the
// ground table holds the expected result for both. Rows run in a new world each, after Prepare has
// brought the rig to a walk or sprint, so no state carries over. The remaining tests cover the
// air, a paused game, the speed set at start, the die clip and a model lacking its animation
// component.
struct AnimCase {
    float v;
    // Whether sprint is already on before the axis moves to v.
    bool sprinting;
    // The two modes part below zero: at -0.5 the animator's "walk" is true while clip mode plays
    // "idle".
    bool walkBool;     // animator mode: "walk" true (else "idle" true and "walk" false)
    const char* clip;  // clip mode
};

// The ground table, with both sprint states wherever the sprint can still be on at that deflection.
const AnimCase cGroundCases[] = {
    {1.0f, true, true, "run"},      {1.0f, false, true, "walk"},     {0.95f, false, true, "walk"},
    {0.5f, true, true, "walk"},     {0.5f, false, true, "walk"},     {0.02f, false, true, "walk"},
    {0.9f, true, false, "idle"},    {0.9f, false, false, "idle"},    {0.0f, false, false, "idle"},
    {0.005f, false, false, "idle"}, {-0.005f, false, false, "idle"}, {-0.5f, false, true, "idle"},
    {-1.0f, false, true, "idle"},
};

/// A grounded rig, sprinting when asked, that has just shown a walk (so idle rows show a change).
void Prepare(PlayerRig& rig, bool sprinting) {
    // An ASSERT that fails here leaves this helper alone; the calling test carries on with its own
    // checks.
    ASSERT_TRUE(rig.Settle());
    // Full forward first, since the sprint is to be on before a row lowers the axis.
    rig.In().SetAxis(InputAxis::Vertical, 1.0f);
    if (sprinting) rig.In().SetButton(InputButton::Sprint, true);
    rig.world.Step(2);
    ASSERT_EQ(rig.input->sprint, sprinting);
    // Cleared so that an "idle" of true afterwards can only have been set by the step under test.
    rig.modelAnimator->SetBool("idle", false);
}

TEST(PlayerAnimationC, AnimatorModeOnTheGroundFollowsTheForwardAxisOnly) {
    for (const auto& c : cGroundCases) {
        CharacterWorld w;
        MakeFloor(w);
        PlayerRig rig(w, {.animation = true, .animatorMode = true});
        Prepare(rig, c.sprinting);
        rig.In().SetAxis(InputAxis::Vertical, c.v);
        w.Step();
        // The choice differs off the ground, so a row means something only while the mover is
        // grounded.
        ASSERT_TRUE(rig.mover->IsGrounded());
        // The sprinting rows use 1, 0.9 and 0.5, so the sprint is still on in each of them; the
        // 0.5 row thus shows a walk even with sprint held.
        EXPECT_EQ(rig.input->sprint, c.sprinting && c.v >= 0.02f) << "v " << c.v;
        EXPECT_EQ(rig.modelAnimator->GetBool("walk"), c.walkBool) << "v " << c.v << " sprint " << c.sprinting;
        if (!c.walkBool) {
            EXPECT_TRUE(rig.modelAnimator->GetBool("idle")) << "v " << c.v;
        }
    }
}

TEST(PlayerAnimationC, ClipModeOnTheGroundCrossFadesToTheTableClip) {
    for (const auto& c : cGroundCases) {
        CharacterWorld w;
        MakeFloor(w);
        PlayerRig rig(w, {.animation = true});
        Prepare(rig, c.sprinting);
        rig.In().SetAxis(InputAxis::Vertical, c.v);
        // One frame is enough: Playing() names the new clip as soon as the fade to it begins.
        w.Step();
        ASSERT_TRUE(rig.mover->IsGrounded());
        EXPECT_EQ(rig.clips->Playing(), c.clip) << "v " << c.v << " sprint " << c.sprinting;
    }
}

TEST(PlayerAnimationC, InTheAirClipModeShowsRunAndAnimatorModeOnlyClearsWalk) {
    for (const bool animatorMode : {false, true}) {
        for (const float v : {0.0f, 0.5f, 1.0f}) {
            CharacterWorld w;
            MakeFloor(w);
            // Starts 5 m up, and three frames last 0.05 s, so the player is still well above the
            // floor when checked.
            PlayerRig rig(w, {.feet = {0, 5, 0}, .animation = true, .animatorMode = animatorMode});
            // Set beforehand so that finding it false proves the step cleared it.
            rig.modelAnimator->SetBool("walk", true);
            rig.In().SetAxis(InputAxis::Vertical, v);
            w.Step(3);
            ASSERT_FALSE(rig.mover->IsGrounded());
            if (animatorMode) {
                EXPECT_FALSE(rig.modelAnimator->GetBool("walk")) << "v " << v;
                EXPECT_FALSE(rig.modelAnimator->GetBool("idle")) << "v " << v;
            } else {
                EXPECT_EQ(rig.clips->Playing(), "run") << "v " << v;
            }
        }
    }
}

TEST(PlayerAnimationC, ThePausedGameKeepsTheAnimationChoice) {
    CharacterWorld w;
    MakeFloor(w);
    PlayerRig rig(w, {.animation = true});
    ASSERT_TRUE(rig.Settle());
    rig.In().SetAxis(InputAxis::Vertical, 0.5f);
    w.Step();
    ASSERT_EQ(rig.clips->Playing(), "walk");
    w.world.SetTimeScale(0.0f);
    // Released during the pause: the clip must stay "walk" for the paused frames and change to
    // "idle" in the first running one.
    rig.In().SetAxis(InputAxis::Vertical, 0.0f);
    w.Step(5);
    EXPECT_EQ(rig.clips->Playing(), "walk");
    w.world.SetTimeScale(1.0f);
    w.Step();
    EXPECT_EQ(rig.clips->Playing(), "idle");
}

TEST(PlayerAnimationC, AtStartTheRunSpeedIsSetInTheChosenMode) {
    for (const bool animatorMode : {false, true}) {
        CharacterWorld w;
        MakeFloor(w);
        PlayerRig rig(w, {.animation = true, .animatorMode = animatorMode});
        // Changed after the rig is built but before the first frame, which is when the value is
        // applied. It differs from the normal speed of 1, so a missed assignment shows.
        rig.animation->runMaxAnimationSpeed = 1.7f;
        w.Step();
        if (animatorMode) {
            // Animator mode has one speed for the whole animator; clip mode changes the "run" clip
            // and leaves "walk" at 1.
            EXPECT_FLOAT_EQ(rig.modelAnimator->speed, 1.7f);
        } else {
            // Stops here if the clip is missing, before the next line dereferences it.
            ASSERT_NE(rig.clips->State("run"), nullptr);
            EXPECT_FLOAT_EQ(rig.clips->State("run")->speed, 1.7f);
            EXPECT_FLOAT_EQ(rig.clips->State("walk")->speed, 1.0f);
        }
    }
}

TEST(PlayerAnimationC, AnimPlayLogsAndPlaysTheDieClip) {
    CharacterWorld w;
    MakeFloor(w);
    PlayerRig rig(w, {.animation = true});
    w.Step();
    // No frame is stepped after the call, so the clip read below is the one the call itself
    // started.
    rig.animation->AnimPlay();
    EXPECT_EQ(w.world.GetLog().Count("kjas"), 1);
    EXPECT_EQ(rig.clips->Playing(), "die");
}

TEST(PlayerAnimationC, ModelWithoutTheAnimationOfItsModeIsALoggedFault) {
    for (const bool animatorMode : {false, true}) {
        CharacterWorld w;
        MakeFloor(w);
        PlayerRig rig(w, {.animation = true, .animatorMode = animatorMode});
        SceneObject& bare = w.Make("Bare", {}, &rig.player->GetTransform());
        CharacterWorld::Activate(bare);
        // The bare child has neither animation component, so the same object serves as the faulty
        // model in both modes.
        rig.animation->mainModel = &bare;
        w.Step(2);
        // Two frames must give at least two errors: the fault is reported again while it lasts.
        EXPECT_GE(
            w.Errors(animatorMode ? "mainModel has no StateAnimator" : "mainModel has no ClipAnimation"), 2);
    }
}

}  // namespace
}  // namespace fd::test
