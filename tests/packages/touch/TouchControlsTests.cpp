// The on-screen joystick, track pad and buttons feed the engine's named axes and buttons only while
// their object is showing, and let go of what they fed when it is hidden.
#include <gtest/gtest.h>

#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchJoystick.h"
#include "packages/touch/TouchPad.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

/// What game code sees in Update: the four axes.
class AxisReader : public Component {
public:
    FD_COMPONENT(AxisReader)
    static void Describe(TypeInfo<AxisReader>&) {}
    void Update() override {
        const Input& in = GetWorld().GetInput();
        // One entry per Update, so seen.back() is the latest frame's reading: x and y hold the
        // walking axes, z and w the mouse axes. It needs at least one step before it can be read.
        seen.push_back(
            {in.GetAxis("Horizontal"), in.GetAxis("Vertical"), in.GetAxis("Mouse X"), in.GetAxis("Mouse Y")});
    }
    std::vector<glm::vec4> seen;
};

// The reader is created with the fixture, ahead of any control, so the tests cover a component
// that is older than the control feeding it.
struct TouchFixture : WorldFixture {
    AxisReader& reader = world.CreateObject("Reader").AddComponent<AxisReader>();
    Input& In() { return world.GetInput(); }
    template <class T>
    T& Control(const char* name) {
        return world.CreateObject(name).AddComponent<T>();
    }
};

TEST(TouchJoystick, FeedsTheWalkingAxesAndLetsGoWhenItsObjectIsHidden) {
    TouchFixture f;
    auto& stick = f.Control<TouchJoystick>("Joystick");
    EXPECT_TRUE(stick.SetValue({0.5f, -0.25f}));
    f.Step();
    EXPECT_EQ(f.reader.seen.back(), glm::vec4(0.5f, -0.25f, 0, 0));
    f.Step();  // held: still fed
    EXPECT_EQ(f.reader.seen.back(), glm::vec4(0.5f, -0.25f, 0, 0));

    stick.SetValue({3, 4});  // pushed past the rim
    // (3, 4) has length 5, so it is scaled to length 1 and keeps its direction: 3 / 5 = 0.6 and 4
    // / 5 = 0.8.
    EXPECT_NEAR(f.In().GetAxis("Horizontal"), 0.6f, 1e-5f);
    EXPECT_NEAR(f.In().GetAxis("Vertical"), 0.8f, 1e-5f);

    stick.Object().SetActive(false);
    // Read without a step in between: hiding must clear the axes at once.
    EXPECT_EQ(f.In().GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(f.In().GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(stick.SetValue({1, 0}));
    EXPECT_EQ(f.In().GetAxis("Horizontal"), 0.0f);

    // A script drives the same axes while the stick is hidden; showing and hiding again leaves them.
    f.In().SetAxis("Vertical", 1.0f);
    // The stick is given no value during this showing, so hiding it has nothing of its own to let
    // go.
    stick.Object().SetActive(true);
    stick.Object().SetActive(false);
    EXPECT_EQ(f.In().GetAxis("Vertical"), 1.0f);

    stick.Object().SetActive(true);
    stick.SetValue({-1, 0});
    stick.Release();
    EXPECT_EQ(f.In().GetAxis("Horizontal"), 0.0f);
}

TEST(TouchPad, DragsOfAFrameAddUpAreSeenInUpdateAndAreGoneTheFrameAfter) {
    TouchFixture f;
    auto& pad = f.Control<TouchPad>("TrackPad");
    pad.sensitivity = 0.1f;
    EXPECT_TRUE(pad.Drag({10, 0}));
    EXPECT_TRUE(pad.Drag({20, -5}));
    f.Step();
    // Both drags came before the step, so they are summed and then scaled: (10 + 20) * 0.1 = 3.0
    // and (0 - 5) * 0.1 = -0.5.
    EXPECT_NEAR(f.reader.seen.back().z, 3.0f, 1e-5f);
    EXPECT_NEAR(f.reader.seen.back().w, -0.5f, 1e-5f);
    f.Step();  // finger still: no turn
    EXPECT_EQ(f.reader.seen.back(), glm::vec4(0.0f));

    // This drag is accepted while the pad shows, but hiding the pad before the next step must drop
    // it, so Update never sees it.
    pad.Drag({50, 50});
    pad.Object().SetActive(false);
    EXPECT_EQ(f.In().GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(pad.Drag({50, 50}));
    f.Step();
    EXPECT_EQ(f.reader.seen.back(), glm::vec4(0.0f));
}

class TouchButtonNames : public ::testing::TestWithParam<const char*> {};

TEST_P(TouchButtonNames, HoldsItsButtonWhilePressedAndReleasesItWhenHidden) {
    TouchFixture f;
    auto& button = f.Control<TouchButton>("Button");
    button.buttonName = GetParam();
    button.Press();
    f.Step();
    EXPECT_TRUE(f.In().GetButton(GetParam()));
    // The down edge lasts one frame: after the second step the button still reads as held but no
    // longer as just pressed.
    EXPECT_TRUE(f.In().GetButtonDown(GetParam()));
    f.Step();
    EXPECT_TRUE(f.In().GetButton(GetParam()));
    EXPECT_FALSE(f.In().GetButtonDown(GetParam()));

    button.Object().SetActive(false);
    // The control lets go at once, while the input's release and its up edge are checked after the
    // next step.
    EXPECT_FALSE(button.IsHeld());
    f.Step();
    EXPECT_FALSE(f.In().GetButton(GetParam()));
    EXPECT_TRUE(f.In().GetButtonUp(GetParam()));

    button.Press();  // hidden: not pressable
    f.Step();
    EXPECT_FALSE(f.In().GetButton(GetParam()));

    button.Object().SetActive(true);
    button.Press();
    f.Step();
    button.Release();
    f.Step();
    EXPECT_FALSE(f.In().GetButton(GetParam()));
    EXPECT_TRUE(f.In().GetButtonUp(GetParam()));
}

// The button name is also the test's suffix, and GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Names, TouchButtonNames, ::testing::Values("Jump", "Sprint", "Fire1", "Eating"),
                         [](const auto& p) { return std::string(p.param); });

TEST(TouchButton, HidingItLeavesAButtonItDidNotHoldToTheScript) {
    TouchFixture f;
    auto& button = f.Control<TouchButton>("SprintButton");
    button.buttonName = "Sprint";
    f.In().SetButton("Sprint", true);  // a script holds it
    f.Step();
    // This control was never pressed, so hiding it must not release the input button, even though
    // both use the same name.
    button.Object().SetActive(false);
    f.Step();
    EXPECT_TRUE(f.In().GetButton("Sprint"));
}

}  // namespace
}  // namespace fd::test
