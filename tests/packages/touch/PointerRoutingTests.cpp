// Presses of the mouse and fingers on buttons and the on-screen touch controls, through the engine's
// pointer router, without a window.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectLayout.h"
#include "engine/view/FrameHits.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchJoystick.h"
#include "packages/touch/TouchPad.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

// Builds one canvas with a joystick, a track pad, a sprint button and an ordinary button, then
// lets each test send pointer calls to the router with a view of that layout. The world owns the
// controls and the pointers here only borrow them, so a pointer is no good once its object is
// destroyed.
struct Controls : WorldFixture {
    Controls() {
        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        // Anchors are fractions of the screen with y counted upwards, while pointer positions
        // count y downwards. The sprint button at {0.9, 0.1} is therefore pressed at 0.9 x 1280 =
        // 1152, (1 - 0.1) x 720 = 648.
        stick = &Widget(canvas, "Joystick", {0.15f, 0.25f}, {200, 200}).AddComponent<TouchJoystick>();
        pad = &Widget(canvas, "TrackPad", {0.75f, 0.5f}, {400, 400}).AddComponent<TouchPad>();
        sprint = &Widget(canvas, "Sprint", {0.9f, 0.1f}, {100, 100}).AddComponent<TouchButton>();
        sprint->buttonName = InputButton::Sprint;
        SceneObject& ok = Widget(canvas, "OK", {0.5f, 0.9f}, {200, 60});
        button = &ok.AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
        Step();
    }
    SceneObject& Widget(SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
        SceneObject& o = world.CreateObject(name, &parent.GetTransform());
        auto& l = o.AddComponent<RectLayout>();
        l.anchor = anchor;
        l.size = size;
        o.AddComponent<ImageWidget>();
        return o;
    }
    /// The frame as it stands now, for the router.
    const FrameHits& View() {
        // The old hits were built from the old frame, so they go before the frame is replaced.
        // This also ends any reference an earlier call returned.
        hits.reset();
        frame = BuildFrameView(world, {1280, 720});
        return hits.emplace(frame);
    }

    FrameView frame;
    // Declared after the frame it is built from, so it is destroyed first.
    std::optional<FrameHits> hits;

    PointerRouter router;
    TouchJoystick* stick;
    TouchPad* pad;
    TouchButton* sprint;
    Button* button;
    int clicks = 0;
};

TEST(PointerRouter, AFingerOnTheJoystickDeflectsItByItsOffsetFromTheCentreAndLiftingLetsGo) {
    Controls f;
    const FrameHits& view = f.View();
    const glm::vec2 centre(192, 540);  // 0.15 x 1280, (1 - 0.25) x 720
    // The stick is 200 wide, so 50 from its centre is half of its 100 reach: 0.5. The id 7 ties
    // the later move and lift to this press.
    f.router.Down(view, 7, centre + glm::vec2(50, 0));
    EXPECT_NEAR(f.stick->Value().x, 0.5f, 1e-4f);
    EXPECT_NEAR(f.world.GetInput().GetAxis(InputAxis::Horizontal), 0.5f, 1e-4f);
    // Up the screen is up the stick, and it keeps the finger when the finger leaves its rectangle.
    f.router.Move(view, 7, centre + glm::vec2(0, -400), {0, -400});
    EXPECT_NEAR(f.stick->Value().y, 1.0f, 1e-4f);
    EXPECT_NEAR(f.world.GetInput().GetAxis(InputAxis::Vertical), 1.0f, 1e-4f);
    // The lift happens far outside the stick's rectangle and must still reach the stick that took
    // the press.
    f.router.Up(view, 7, centre + glm::vec2(0, -400));
    EXPECT_EQ(f.stick->Value(), glm::vec2(0.0f));
    EXPECT_EQ(f.world.GetInput().GetAxis(InputAxis::Vertical), 0.0f);
}

TEST(PointerRouter, DragsOnTheTrackPadTurnIntoMouseAxesWithUpPositive) {
    Controls f;
    const FrameHits& view = f.View();
    f.router.Down(view, 1, {960, 360});
    // The last argument is the movement since the previous position, here 970 - 960 and 340 - 360.
    // Moving up the screen is negative there but must come out positive on the axis.
    f.router.Move(view, 1, {970, 340}, {10, -20});
    EXPECT_NEAR(f.world.GetInput().GetAxis(InputAxis::MouseX), 10 * f.pad->sensitivity, 1e-5f);
    EXPECT_NEAR(f.world.GetInput().GetAxis(InputAxis::MouseY), 20 * f.pad->sensitivity, 1e-5f);
    EXPECT_FALSE(f.router.FreeDrag(1));
}

TEST(PointerRouter, TwoFingersWorkAtOnceAndATouchButtonIsHeldWhileItsFingerIsDown) {
    Controls f;
    const FrameHits& view = f.View();
    // Finger 1 lands on the stick's exact centre, so there is no deflection until it moves.
    f.router.Down(view, 1, {192, 540});
    f.router.Down(view, 2, {1152, 648});  // the sprint button
    EXPECT_TRUE(f.sprint->IsHeld());
    f.router.Move(view, 1, {242, 540}, {50, 0});
    EXPECT_NEAR(f.stick->Value().x, 0.5f, 1e-4f);
    f.router.Up(view, 2, {1152, 648});
    EXPECT_FALSE(f.sprint->IsHeld());
    EXPECT_NEAR(f.stick->Value().x, 0.5f, 1e-4f) << "the other finger still holds the stick";
    // Finger 1 was never lifted, so only the cancel can bring the stick back to zero.
    f.router.CancelAll();
    EXPECT_EQ(f.stick->Value(), glm::vec2(0.0f));
}

TEST(PointerRouter, AButtonIsClickedWhenThePointerLiftsOverItAndNotWhenItSlidesOff) {
    Controls f;
    const FrameHits& view = f.View();
    const glm::vec2 ok(640, 72);
    f.router.Down(view, cMousePointer, ok);
    // The button reaches 100 sideways and 30 up or down from its centre, so a slip of (20, 5)
    // still clicks and the later one of 300 does not.
    f.router.Up(view, cMousePointer, ok + glm::vec2(20, 5));
    f.router.Down(view, cMousePointer, ok);
    f.router.Up(view, cMousePointer, ok + glm::vec2(300, 0));
    f.Step();
    EXPECT_EQ(f.clicks, 1);
}

TEST(PointerRouter, APressOffTheWidgetsIsAFreeDragForTheViewAndAHiddenStickTakesNothing) {
    Controls f;
    // The pad covers x from 760 to 1160 and the other controls are further off, so the middle of
    // the screen hits none of them.
    f.router.Down(f.View(), 3, {640, 360});
    EXPECT_TRUE(f.router.FreeDrag(3));
    f.router.Up(f.View(), 3, {640, 360});
    EXPECT_FALSE(f.router.FreeDrag(3));

    f.stick->Object().SetActive(false);
    // The view is built again after the hiding, because one taken earlier would still describe the
    // stick as showing.
    f.router.Down(f.View(), 4, {192, 540});
    EXPECT_TRUE(f.router.FreeDrag(4)) << "a hidden joystick is not there to press";
    EXPECT_EQ(f.world.GetInput().GetAxis(InputAxis::Horizontal), 0.0f);
}

TEST(PointerRouter, AControlDestroyedWhileHeldIsLetGoOfSafely) {
    Controls f;
    const FrameHits& view = f.View();
    f.router.Down(view, 1, {192, 540});
    f.world.Destroy(f.stick->Object());
    f.Step();
    // The view dates from before the stick was destroyed, and the router still has finger 1 down
    // on it. Neither call may reach the removed control, and the test must not use f.stick from
    // here on.
    f.router.Move(view, 1, {242, 540}, {50, 0});
    f.router.Up(view, 1, {242, 540});
    EXPECT_FALSE(f.router.FreeDrag(1));
}

}  // namespace
}  // namespace fd::test
