// The on-screen joystick, track pad and buttons feed the engine's named axes and buttons only while
// their object is showing, and let go of what they fed when it is hidden.
#include <gtest/gtest.h>

#include "packages/PackageTypes.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchJoystick.h"
#include "packages/touch/TouchPad.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

namespace fd::test {
namespace {

/// What game code sees in Update: the four axes.
class AxisReader : public Component {
public:
    FD_COMPONENT(AxisReader)
    static void Describe(TypeInfo<AxisReader>&) {}
    // Adds one sample a frame: x and y hold the walking axes, z and w the mouse axes. A test must
    // step at least once before it reads seen.back().
    void Update() override {
        const Input& in = GetWorld().GetInput();
        seen.push_back({in.GetAxis(InputAxis::Horizontal), in.GetAxis(InputAxis::Vertical),
                        in.GetAxis(InputAxis::MouseX), in.GetAxis(InputAxis::MouseY)});
    }
    std::vector<glm::vec4> seen;
};

// Puts a reader and one control in a bare world. The controls get no canvas or layout because the
// tests call SetValue, Drag and Press directly instead of going through the pointer router. Axes
// can be read at once through In(), or as a component saw them during a frame through the reader.
struct TouchFixture : WorldFixture {
    // The base class is constructed before this initializer runs, so the world already exists.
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
    // The length of this value is about 0.56, inside the unit circle, so it passes through
    // unchanged.
    EXPECT_TRUE(stick.SetValue({0.5f, -0.25f}));
    f.Step();
    EXPECT_EQ(f.reader.seen.back(), glm::vec4(0.5f, -0.25f, 0, 0));
    f.Step();  // held: still fed
    EXPECT_EQ(f.reader.seen.back(), glm::vec4(0.5f, -0.25f, 0, 0));

    // The length is 5, so the value is scaled back to length 1 with its direction kept: 3/5 = 0.6
    // and 4/5 = 0.8.
    stick.SetValue({3, 4});  // pushed past the rim
    EXPECT_NEAR(f.In().GetAxis(InputAxis::Horizontal), 0.6f, 1e-5f);
    EXPECT_NEAR(f.In().GetAxis(InputAxis::Vertical), 0.8f, 1e-5f);

    // Hiding clears the axes immediately, with no step in between, and a hidden stick refuses new
    // values.
    stick.Object().SetActive(false);
    EXPECT_EQ(f.In().GetAxis(InputAxis::Horizontal), 0.0f);
    EXPECT_EQ(f.In().GetAxis(InputAxis::Vertical), 0.0f);
    EXPECT_FALSE(stick.SetValue({1, 0}));
    EXPECT_EQ(f.In().GetAxis(InputAxis::Horizontal), 0.0f);

    // A script drives the same axes while the stick is hidden; showing and hiding again leaves them.
    f.In().SetAxis(InputAxis::Vertical, 1.0f);
    // The stick feeds nothing during this showing, so hiding it has nothing to take back. Clearing
    // the axes regardless would wipe out the script's 1.0.
    stick.Object().SetActive(true);
    stick.Object().SetActive(false);
    EXPECT_EQ(f.In().GetAxis(InputAxis::Vertical), 1.0f);

    stick.Object().SetActive(true);
    stick.SetValue({-1, 0});
    stick.Release();
    EXPECT_EQ(f.In().GetAxis(InputAxis::Horizontal), 0.0f);
}

TEST(TouchPad, DragsOfAFrameAddUpAreSeenInUpdateAndAreGoneTheFrameAfter) {
    TouchFixture f;
    auto& pad = f.Control<TouchPad>("TrackPad");
    pad.sensitivity = 0.1f;
    // The two drags sum to (30, -5), which at 0.1 gives 3.0 and -0.5. Drag keeps the sign it is
    // given, so y must already be positive upwards when it arrives here.
    EXPECT_TRUE(pad.Drag({10, 0}));
    EXPECT_TRUE(pad.Drag({20, -5}));
    f.Step();
    EXPECT_NEAR(f.reader.seen.back().z, 3.0f, 1e-5f);
    EXPECT_NEAR(f.reader.seen.back().w, -0.5f, 1e-5f);
    f.Step();  // finger still: no turn
    EXPECT_EQ(f.reader.seen.back(), glm::vec4(0.0f));

    // This drag is still waiting for its frame when the pad is hidden, and it must be dropped
    // rather than turn the view later.
    pad.Drag({50, 50});
    pad.Object().SetActive(false);
    EXPECT_EQ(f.In().GetAxis(InputAxis::MouseX), 0.0f);
    EXPECT_FALSE(pad.Drag({50, 50}));
    f.Step();
    EXPECT_EQ(f.reader.seen.back(), glm::vec4(0.0f));
}

class TouchButtonNames : public ::testing::TestWithParam<InputButton> {};

// Follows the held state and its two edges over several frames. The down edge shows only in the
// first frame after the press, and the up edge must appear whether the button was hidden or
// released.
TEST_P(TouchButtonNames, HoldsItsButtonWhilePressedAndReleasesItWhenHidden) {
    TouchFixture f;
    auto& button = f.Control<TouchButton>("Button");
    button.buttonName = GetParam();
    button.Press();
    f.Step();
    EXPECT_TRUE(f.In().GetButton(GetParam()));
    EXPECT_TRUE(f.In().GetButtonDown(GetParam()));
    f.Step();
    EXPECT_TRUE(f.In().GetButton(GetParam()));
    EXPECT_FALSE(f.In().GetButtonDown(GetParam()));

    button.Object().SetActive(false);
    // The control lets go at once, while the input's button state is checked after the next step.
    EXPECT_FALSE(button.IsHeld());
    f.Step();
    EXPECT_FALSE(f.In().GetButton(GetParam()));
    EXPECT_TRUE(f.In().GetButtonUp(GetParam()));

    button.Press();  // hidden: not pressable
    f.Step();
    EXPECT_FALSE(f.In().GetButton(GetParam()));

    button.Object().SetActive(true);
    button.Press();
    // A frame runs between press and release so that the input sees the button held before it sees
    // it let go.
    f.Step();
    button.Release();
    f.Step();
    EXPECT_FALSE(f.In().GetButton(GetParam()));
    EXPECT_TRUE(f.In().GetButtonUp(GetParam()));
}

// The action's name becomes part of the test name, where gtest does not accept spaces, so an
// action spelled with one would need it removed here.
INSTANTIATE_TEST_SUITE_P(Names, TouchButtonNames,
                         ::testing::Values(InputButton::Jump, InputButton::Sprint, InputButton::Fire1,
                                           InputButton::Eating),
                         [](const auto& p) { return std::string(ActionName(p.param)); });

// The touch button is never pressed here, so hiding it must not release what the script holds.
TEST(TouchButton, HidingItLeavesAButtonItDidNotHoldToTheScript) {
    TouchFixture f;
    auto& button = f.Control<TouchButton>("SprintButton");
    button.buttonName = InputButton::Sprint;
    f.In().SetButton(InputButton::Sprint, true);  // a script holds it
    f.Step();
    button.Object().SetActive(false);
    f.Step();
    EXPECT_TRUE(f.In().GetButton(InputButton::Sprint));
}

struct NameCase {
    const char* name;
    const char* component;  // {"type": ..., FIELD: VALUE}
    const char* refusal;    // what the error names; empty: the scene loads
};

class ControlActionNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ControlActionNames, ASceneNamesTheControlsActionsAndAnUnknownOneIsRefusedWhereItIsWritten) {
    const NameCase& c = GetParam();
    TouchFixture f;
    // Static, so the registry is built once for all cases and outlives each world that is given
    // it. The package types are added because the scenes name the touch controls by type.
    static const TypeRegistry types = [] {
        TypeRegistry r = TestTypes();
        RegisterPackageTypes(r);
        return r;
    }();
    f.world.SetTypes(types);
    TempDir dir;
    const auto file = dir.path / "Controls.scene.json";
    // Wraps the case's component in the smallest scene that holds it, one object with one
    // component.
    WriteFile(file, std::string(R"({ "objects": [ { "id": "c", "name": "Control", "components": [ )") +
                        c.component + " ] } ] }");
    const std::string err = f.world.LoadSceneFile(file, "Controls").Error();
    // An empty refusal has to be handled apart, since searching for an empty string succeeds in
    // any error text.
    if (std::string(c.refusal).empty()) {
        EXPECT_EQ(err, "");
        return;
    }
    EXPECT_NE(err.find("Controls.scene.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.refusal), std::string::npos) << err;
    EXPECT_EQ(f.world.Find("Control"), nullptr) << "a refused scene builds nothing";
}

// The refused cases cover a misspelled name, an axis given for a button, a button given for an
// axis, and "MouseX" where a scene must write "Mouse X". Where only a field name is listed, the
// error has to point to that field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlActionNames,
    ::testing::Values(
        NameCase{"ButtonByName", R"({"type": "TouchButton", "buttonName": "Eating"})", ""},
        NameCase{"LookAxesWithTheirSpace", R"({"type": "TouchPad", "xAxis": "Mouse X", "yAxis": "Mouse Y"})",
                 ""},
        NameCase{"MisspelledButton", R"({"type": "TouchButton", "buttonName": "Eatin"})",
                 "unknown value 'Eatin'"},
        NameCase{"AxisForAButton", R"({"type": "TouchButton", "buttonName": "Vertical"})", "buttonName"},
        NameCase{"ButtonForAnAxis", R"({"type": "TouchJoystick", "verticalAxis": "Jump"})", "verticalAxis"},
        NameCase{"LookAxisWithoutItsSpace", R"({"type": "TouchPad", "xAxis": "MouseX"})",
                 "unknown value 'MouseX'"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fd::test
