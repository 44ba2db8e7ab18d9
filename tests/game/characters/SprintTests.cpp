// Walking and sprinting: when a sprint may start, what ends it, and the speeds it writes.
#include <gtest/gtest.h>

#include "PlayerRig.h"

namespace fd::test {
namespace {

// One attempt to start a sprint: the forward axis, whether the character is in the air, how the
// button is pressed, and the expected result.
struct StartCase {
    const char* name;
    float vertical;
    bool airborne;
    bool pressedBefore;  // "Sprint" already held from an earlier frame: no down edge now
    bool starts;
};

TEST(PlayerInputControllerC, ASprintStartsOnlyOnAPressWithFullForwardDeflectionOnTheGround) {
    const StartCase cases[] = {
        {"full forward on the ground", 1.0f, false, false, true},
        {"just above 0.9", 0.91f, false, false, true},
        {"exactly 0.9", 0.9f, false, false, false},
        {"slow", 0.5f, false, false, false},
        {"backwards", -1.0f, false, false, false},
        {"airborne", 1.0f, true, false, false},
        {"held, not pressed this frame", 1.0f, false, true, false},
    };
    for (const auto& c : cases) {
        CharacterWorld w;
        MakeFloor(w);
        // From 4 m up, one step leaves the character still falling, so the airborne case does not
        // touch the floor before the press.
        PlayerRig rig(w, {.feet = c.airborne ? glm::vec3(0, 4, 0) : glm::vec3(0, 0.02f, 0)});
        if (c.airborne) {
            w.Step();
            ASSERT_FALSE(rig.mover->IsGrounded()) << c.name;
        } else {
            ASSERT_TRUE(rig.Settle()) << c.name;
        }
        if (c.pressedBefore) {
            // Pressed while walking slowly, then pushed forward with the button still held.
            rig.In().SetAxis(InputAxis::Vertical, 0.5f);
            // This press comes at half deflection, so it starts nothing. On the next step the axis
            // is full but the button has no new down edge, and the sprint must stay off.
            rig.In().SetButton(InputButton::Sprint, true);
            w.Step();
            rig.In().SetAxis(InputAxis::Vertical, c.vertical);
            w.Step();
        } else {
            rig.In().SetAxis(InputAxis::Vertical, c.vertical);
            // Tap lets the button go only after its step. No further step sees the release, so a
            // sprint that started is still on when it is checked below.
            rig.Tap(InputButton::Sprint);
        }
        EXPECT_EQ(rig.input->sprint, c.starts) << c.name;
    }
}

// The start frame only sets the sprint flag; the speeds of 12 and 1.3 are written from the next
// frame on.
TEST(PlayerInputControllerC, TheSprintSpeedTakesEffectTheFrameAfterTheStartAndIsRewrittenEveryFrame) {
    CharacterWorld w;
    MakeFloor(w);
    PlayerRig rig(w);
    ASSERT_TRUE(rig.Settle());
    rig.In().SetAxis(InputAxis::Vertical, 1.0f);
    rig.In().SetButton(InputButton::Sprint, true);
    w.Step();
    ASSERT_TRUE(rig.input->sprint);
    EXPECT_FLOAT_EQ(rig.move->speed, 6.0f) << "start frame";
    EXPECT_FLOAT_EQ(rig.animator->speed, 1.0f);
    w.Step();
    EXPECT_FLOAT_EQ(rig.move->speed, 12.0f);
    EXPECT_FLOAT_EQ(rig.animator->speed, 1.3f);

    rig.move->speed = 2.0f;  // anyone else's value lasts one frame
    w.Step();
    EXPECT_FLOAT_EQ(rig.move->speed, 12.0f);

    // And the character really moves at sprint speed.
    const float z = rig.Feet().z;
    w.Step(30);
    // Distance over time, taken from the real position: a speed that was written but not used by
    // the mover would fail here.
    EXPECT_NEAR((rig.Feet().z - z) / (30 * w.dt), 12.0f, 0.1f);
}

// One change of input during a running sprint. The function alters the input only; the step that
// follows it lets the controller react.
struct EndCase {
    const char* name;
    void (*act)(PlayerRig&);
    bool ends;
};

TEST(PlayerInputControllerC, WhatEndsASprintAndWhatDoesNot) {
    // Staying in a sprint asks for far less than starting one: forward must be above 0.9 to start,
    // but may fall to exactly 0.02 before the sprint ends.
    const EndCase cases[] = {
        {"Sprint released", [](PlayerRig& r) { r.In().SetButton(InputButton::Sprint, false); }, true},
        {"forward below 0.02", [](PlayerRig& r) { r.In().SetAxis(InputAxis::Vertical, 0.01f); }, true},
        {"moving backwards", [](PlayerRig& r) { r.In().SetAxis(InputAxis::Vertical, -1.0f); }, true},
        {"Fire1 pressed", [](PlayerRig& r) { r.In().SetButton(InputButton::Fire1, true); }, true},
        {"Left Shift released", [](PlayerRig& r) { r.In().SetKey(Key::LeftShift, false); }, true},
        {"forward eased to 0.5", [](PlayerRig& r) { r.In().SetAxis(InputAxis::Vertical, 0.5f); }, false},
        {"forward exactly 0.02", [](PlayerRig& r) { r.In().SetAxis(InputAxis::Vertical, 0.02f); }, false},
        {"nothing changes", [](PlayerRig&) {}, false},
    };
    for (const auto& c : cases) {
        CharacterWorld w;
        MakeFloor(w);
        PlayerRig rig(w);
        ASSERT_TRUE(rig.Settle()) << c.name;
        // The key is held down from the start so that the Left Shift case has something to
        // release. That case leaves the Sprint button held, so the key alone must end the sprint.
        rig.In().SetKey(Key::LeftShift, true);
        rig.In().SetAxis(InputAxis::Vertical, 1.0f);
        rig.In().SetButton(InputButton::Sprint, true);
        // The first step starts the sprint and the second writes its speed, so after three the
        // sprint is well under way.
        w.Step(3);
        ASSERT_TRUE(rig.input->sprint) << c.name;
        ASSERT_FLOAT_EQ(rig.move->speed, 12.0f) << c.name;

        c.act(rig);
        w.Step();
        EXPECT_EQ(rig.input->sprint, !c.ends) << c.name;
        // Ending puts the walking speed back in the same frame.
        EXPECT_FLOAT_EQ(rig.move->speed, c.ends ? 6.0f : 12.0f) << c.name;
        // The animator's speed goes back together with the walking speed, or the character would
        // walk with its animation still running fast.
        EXPECT_FLOAT_EQ(rig.animator->speed, c.ends ? 1.0f : 1.3f) << c.name;
    }
}

TEST(PlayerInputControllerC, EndingWritesTheSceneWalkSpeed) {
    CharacterWorld w;
    MakeFloor(w);
    PlayerRig rig(w);
    // Values other than the usual 6 and 12 show that both speeds are read from these fields and
    // are not fixed in the controller.
    rig.input->walkSpeed = 4.5f;
    rig.input->sprintSpeed = 9.0f;
    ASSERT_TRUE(rig.Settle());
    rig.In().SetAxis(InputAxis::Vertical, 1.0f);
    rig.In().SetButton(InputButton::Sprint, true);
    // Two steps are needed: one to start the sprint and one to write its speed.
    w.Step(2);
    EXPECT_FLOAT_EQ(rig.move->speed, 9.0f);
    rig.In().SetButton(InputButton::Sprint, false);
    w.Step();
    EXPECT_FALSE(rig.input->sprint);
    EXPECT_FLOAT_EQ(rig.move->speed, 4.5f);
}

}  // namespace
}  // namespace fd::test
