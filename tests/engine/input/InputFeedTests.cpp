// The declared bindings at work: keys, gamepad controls and drags become the game's axes and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/input/InputFeed.h"

namespace fd::test {
namespace {

// Raw key, stick, trigger and drag events go into an InputFeed, which turns them into axis and
// button values on an Input, where the tests read them. Axes driven by keys, sticks and triggers
// can be read straight after the event, while button state is read after Input::BeginFrame. Look
// axes follow a third path: drags add up inside the feed until EndEvents writes them out. Feed and
// Input both hold state between calls, so each test makes its own pair.
struct KeysCase {
    const char* name;
    std::vector<Key> held;
    float horizontal, vertical;
    std::vector<InputButton> down;
};

class KeyBindings : public ::testing::TestWithParam<KeysCase> {};

TEST_P(KeyBindings, HeldKeysGiveTheAxesAndButtonsTheyAreBoundTo) {
    const KeysCase& c = GetParam();
    Input input;
    InputFeed feed;
    // Keys go down before BeginFrame so that the frame it opens sees them held.
    for (const Key k : c.held) feed.Key(input, k, true);
    input.BeginFrame();
    EXPECT_EQ(input.GetAxis(InputAxis::Horizontal), c.horizontal);
    EXPECT_EQ(input.GetAxis(InputAxis::Vertical), c.vertical);
    // The car's own axes answer the walking keys.
    EXPECT_EQ(input.GetAxis(InputAxis::CarSteer), c.horizontal);
    EXPECT_EQ(input.GetAxis(InputAxis::CarThrottle), c.vertical);
    // Going through the whole button table also catches a key that sets a button the case does not
    // list.
    for (const ButtonDecl& b : ButtonDecls()) {
        const bool want = std::find(c.down.begin(), c.down.end(), b.button) != c.down.end();
        EXPECT_EQ(input.GetButton(b.button), want) << b.name;
    }
    for (const Key k : c.held) EXPECT_TRUE(input.GetKey(k)) << "the key itself is down too";
}

// Opposite keys add up to zero, while two keys for the same direction do not add up: W with
// UpArrow gives 1, not 2. Space sets three buttons at once, and the case with H shows that an
// unbound key sets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBindings,
    ::testing::Values(KeysCase{"W", {Key::W}, 0.0f, 1.0f, {}},
                      KeysCase{"ArrowsLikeWASD", {Key::DownArrow, Key::LeftArrow}, -1.0f, -1.0f, {}},
                      KeysCase{"OppositeKeysCancel", {Key::A, Key::D, Key::W, Key::UpArrow}, 0.0f, 1.0f, {}},
                      KeysCase{"SpaceJumpsAndBrakes",
                               {Key::Space},
                               0.0f,
                               0.0f,
                               {InputButton::Jump, InputButton::Brake, InputButton::CarBrake}},
                      KeysCase{"EitherShiftSprints", {Key::RightShift}, 0.0f, 0.0f, {InputButton::Sprint}},
                      KeysCase{"EscapeIsBack", {Key::Escape}, 0.0f, 0.0f, {InputButton::Back}},
                      KeysCase{"UnboundKey", {Key::H}, 0.0f, 0.0f, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(KeyBindings, HeldWalkingKeysTakeOverTheAxisAndLettingGoGivesItBackToTheScript) {
    Input input;
    InputFeed feed;
    // This value stays stored beneath the keys: D covers it with 1 while held, and 0.4 comes back
    // when D is let go.
    input.SetAxis(InputAxis::Horizontal, 0.4f);  // a joystick or a script
    feed.Key(input, Key::W, true);
    EXPECT_EQ(input.GetAxis(InputAxis::Horizontal), 0.4f) << "a key of another axis leaves it";
    feed.Key(input, Key::D, true);
    EXPECT_EQ(input.GetAxis(InputAxis::Horizontal), 1.0f);
    feed.Key(input, Key::D, false);
    EXPECT_EQ(input.GetAxis(InputAxis::Horizontal), 0.4f);
    // CarSteer keeps nothing beneath the keys: A overwrites the 0.4, and letting A go writes 0.
    input.SetAxis(InputAxis::CarSteer, 0.4f);
    feed.Key(input, Key::A, true);
    feed.Key(input, Key::A, false);
    EXPECT_EQ(input.GetAxis(InputAxis::CarSteer), 0.0f) << "the car's axes are written as they change";
}

TEST(KeyBindings, OneOfTwoKeysOfAButtonLetGoKeepsItHeld) {
    Input input;
    InputFeed feed;
    feed.Key(input, Key::LeftShift, true);
    feed.Key(input, Key::RightShift, true);
    // This frame uses up the press, so the next one can only report what letting go of the left
    // shift changed.
    input.BeginFrame();
    feed.Key(input, Key::LeftShift, false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetButton(InputButton::Sprint));
    // The button's release waits for its last held key, whereas the key's own release below is
    // reported at once.
    EXPECT_FALSE(input.GetButtonUp(InputButton::Sprint));
    EXPECT_TRUE(input.GetKeyUp(Key::LeftShift));
}

TEST(PadBindings, SticksHaveADeadZoneTheTriggersDriveAndButtonsFollowThePad) {
    Input input;
    InputFeed feed;
    feed.PadStick(input, PadControl::LeftStickY, 0.15f);
    EXPECT_EQ(input.GetAxis(InputAxis::Vertical), 0.0f) << "inside the dead zone";
    // Past the dead zone the stick's value is passed on as it is, not stretched over the remaining
    // range: -0.5 stays -0.5. One stick movement drives both the walking and the car axis.
    feed.PadStick(input, PadControl::LeftStickX, -0.5f);
    EXPECT_EQ(input.GetAxis(InputAxis::Horizontal), -0.5f);
    EXPECT_EQ(input.GetAxis(InputAxis::CarSteer), -0.5f);
    // The flag picks the trigger, true for the right one. With right at 1 and left at 0.25 the
    // throttle is 0.75.
    feed.PadTrigger(input, true, 1.0f);
    feed.PadTrigger(input, false, 0.25f);
    EXPECT_EQ(input.GetAxis(InputAxis::CarThrottle), 0.75f) << "right minus left";
    feed.PadButton(input, PadControl::B, true);
    feed.PadButton(input, PadControl::X, true);
    // The axes above needed no frame, but the pad's buttons are read through one, as keys are.
    input.BeginFrame();
    EXPECT_TRUE(input.GetButtonDown(InputButton::Back));
    EXPECT_TRUE(input.GetButton(InputButton::CarBrake));
    EXPECT_FALSE(input.GetButton(InputButton::Jump)) << "X brakes without jumping";
}

TEST(LookBindings, AFramesDragsAndTheRightStickTurnOnceAndTheAxesGoBackToZero) {
    Input input;
    InputFeed feed;
    // Two drags within one frame add up to 20 across and 10 down. The vertical sum changes sign on
    // its way to MouseY.
    feed.Drag(10.0f, 5.0f);
    feed.Drag(10.0f, 5.0f);
    feed.EndEvents(input);
    EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::MouseX), 20.0f * InputFeed::cLookPerPixel);
    EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::MouseY), -10.0f * InputFeed::cLookPerPixel) << "up is positive";
    // The sum was used up by the call before, so a frame without drags reads zero and the view
    // stops turning.
    feed.EndEvents(input);
    EXPECT_EQ(input.GetAxis(InputAxis::MouseX), 0.0f);
    // A stick reports a position, not a movement, so its value is kept and applied again at each
    // EndEvents without a new event.
    feed.PadStick(input, PadControl::RightStickX, 1.0f);
    feed.EndEvents(input);
    EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::MouseX), InputFeed::cStickLookPerFrame) << "held: every frame";
    feed.EndEvents(input);
    EXPECT_FLOAT_EQ(input.GetAxis(InputAxis::MouseX), InputFeed::cStickLookPerFrame);
}

TEST(ActionNames, EveryDeclaredNameReadsBackAndOthersAreRefused) {
    // Looking up each declared name also catches two entries with the same name, since one of them
    // would read back as the other.
    for (const AxisDecl& a : AxisDecls()) EXPECT_EQ(AxisFromName(a.name), a.axis) << a.name;
    for (const ButtonDecl& b : ButtonDecls()) EXPECT_EQ(ButtonFromName(b.name), b.button) << b.name;
    EXPECT_EQ(AxisFromName("MouseX"), std::nullopt) << "written as the game reads it: \"Mouse X\"";
    EXPECT_EQ(AxisFromName("Jump"), std::nullopt) << "a button is no axis";
    // Names are matched by case: "Jump" is declared, "jump" is not.
    EXPECT_EQ(ButtonFromName("jump"), std::nullopt);
}

}  // namespace
}  // namespace fd::test
