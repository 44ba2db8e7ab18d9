// A gamepad through SDL's game-controller path: a virtual controller, attached as a real one would be.
#include <SDL.h>
#include <gtest/gtest.h>

#include "ClientHarness.h"

namespace fd::test {
namespace {

/// A virtual controller with the standard layout; SDL announces it as any plugged-in pad.
class VirtualPad {
public:
    // Attaching gives a device index, and the joystick must also be opened before its axes and
    // buttons can be set. If either step fails, mJoystick stays null and Why() holds SDL's
    // message, so check it before calling Axis or Button.
    VirtualPad() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) mJoystick = SDL_JoystickOpen(index);
        if (!mJoystick) mWhy = SDL_GetError();
    }
    ~VirtualPad() {
        if (mJoystick) {
            // The instance id is read while the joystick is still open. Detaching takes a device
            // index, which can shift as devices come and go, so the loop finds the current index
            // by that id.
            const SDL_JoystickID id = SDL_JoystickInstanceID(mJoystick);
            SDL_JoystickClose(mJoystick);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
    const std::string& Why() const { return mWhy; }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(mJoystick, axis, value);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(mJoystick, button, down ? 1 : 0);
    }

private:
    SDL_Joystick* mJoystick = nullptr;
    std::string mWhy;
};

TEST(Gamepad, TheLeftStickWalksTheTriggersDriveAndAJumpsAndBIsTheBackKey) {
    FD_NEED_X_SERVER();
    WindowedRun run("WalkTest");
    ASSERT_EQ(run.Error(), "");
    // Declared after the run, so it is destroyed first and detaches while the window host still
    // exists.
    VirtualPad pad;
    ASSERT_EQ(pad.Why(), "");
    // Both triggers are put at rest before the start position is taken. A mid-range raw value such
    // as 0 would read as partly pulled and add to the Vertical axis.
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    run.Frames(10);
    Input& input = run.GetWorld().GetInput();
    Transform& player = run.Obj("Player").GetTransform();
    const glm::vec3 start = player.Position();

    // SDL's stick Y axis is negative when pushed away, so -32767 has to arrive as Vertical +1.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away: forward
    run.Frames(60);
    EXPECT_NEAR(input.GetAxis(InputAxis::Vertical), 1.0f, 1e-3f);
    EXPECT_GT(player.Position().z - start.z, 1.0f);
    // 1000 of 32767 is about 3 percent of full travel, and the result must be exactly 0, not
    // merely small.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 1000);  // inside the dead zone: nothing
    run.Frames(2);
    EXPECT_EQ(input.GetAxis(InputAxis::Vertical), 0.0f);

    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    run.Frames(2);
    EXPECT_NEAR(input.GetAxis(InputAxis::Vertical), 1.0f, 1e-3f);
    // The right trigger is still held from the step before, so +1 and -1 sum to 0. Releasing it
    // next leaves the left one's -1 alone.
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    run.Frames(2);
    EXPECT_NEAR(input.GetAxis(InputAxis::Vertical), 0.0f, 1e-3f) << "both triggers cancel";
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);  // a released trigger is the raw axis at its low end
    run.Frames(2);
    EXPECT_NEAR(input.GetAxis(InputAxis::Vertical), -1.0f, 1e-3f) << "the left one reverses";

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    run.Frames(1);
    EXPECT_TRUE(input.GetButton(InputButton::Jump));
    EXPECT_TRUE(input.GetButton(InputButton::Back));
}

}  // namespace
}  // namespace fd::test
