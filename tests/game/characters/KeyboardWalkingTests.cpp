// Walking by keyboard follows the on-screen joystick, as walking on a phone does: hidden, it walks nobody.
#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "engine/input/InputFeed.h"
#include "packages/touch/TouchJoystick.h"

namespace fd::test {
namespace {

// Feeds device input to a player on a floor and measures how far the feet travel. The table runs a
// separate scene for each joystick state; the last test switches the joystick off and on while the
// input stays held. Both let the rig settle before taking a start position, so that dropping onto
// the floor is not counted as walking.
enum class Stick { None, Showing, Hidden };

struct WalkCase {
    const char* name;
    Stick stick;
    bool walks;
};

class KeyboardWalking : public ::testing::TestWithParam<WalkCase> {};

TEST_P(KeyboardWalking, WHeldWalksThePlayerOnlyWhileTheJoystickShowsOrWhenThereIsNone) {
    const WalkCase& c = GetParam();
    CharacterWorld w;
    MakeFloor(w);
    PlayerRig rig(w);
    if (c.stick != Stick::None) {
        SceneObject& stick = w.Make("Joystick");
        stick.AddComponent<TouchJoystick>();
        CharacterWorld::Activate(stick);
        if (c.stick == Stick::Hidden) stick.SetActive(false);  // as the game hides it during a dialogue
    }
    ASSERT_TRUE(rig.Settle());
    const glm::vec3 start = rig.Feet();
    InputFeed keyboard;
    // Sent once with no release, so the key stays down for the frames that follow.
    keyboard.Key(rig.In(), Key::W, true);
    // Half a second at 1/60 s a frame, long enough to tell walking (over 1 m) from standing (under
    // 1 mm).
    w.Step(30);
    const float walked = glm::length(rig.Feet() - start);
    if (c.walks)
        EXPECT_GT(walked, 1.0f);
    else
        EXPECT_LT(walked, 1e-3f);
}

// The prefix and the case name become part of the test's name, so case names must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, KeyboardWalking,
                         ::testing::Values(WalkCase{"JoystickShowing", Stick::Showing, true},
                                           WalkCase{"JoystickHidden", Stick::Hidden, false},
                                           WalkCase{"NoJoystickInTheScene", Stick::None, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(KeyboardWalking, HidingTheJoystickStopsAHeldKeyAndShowingItAgainWalksOn) {
    CharacterWorld w;
    MakeFloor(w);
    PlayerRig rig(w);
    SceneObject& stick = w.Make("Joystick");
    stick.AddComponent<TouchJoystick>();
    CharacterWorld::Activate(stick);
    ASSERT_TRUE(rig.Settle());
    InputFeed pad;
    // Full deflection, never reset in this test: the walk at the end must come from this same
    // input.
    pad.PadStick(rig.In(), PadControl::LeftStickY, 1.0f);
    w.Step(10);
    stick.SetActive(false);
    // Two frames pass before the resting position is read, so the test does not demand a stop in
    // the very frame of hiding.
    w.Step(2);
    const glm::vec3 stopped = rig.Feet();
    w.Step(20);
    EXPECT_LT(glm::length(rig.Feet() - stopped), 1e-3f) << "the gamepad walks nobody while the stick hides";
    stick.SetActive(true);
    w.Step(20);
    EXPECT_GT(glm::length(rig.Feet() - stopped), 1.0f) << "the stick still held walks again";
}

}  // namespace
}  // namespace fd::test
