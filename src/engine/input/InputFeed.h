// A device's raw input turned into the declared actions by their bindings: keyboard keys, a
// gamepad's sticks, triggers and buttons, and the drag that looks around. The window feeds it; so
// does a script's `key` command, so both act alike.
#pragma once

#include <array>
#include <bitset>
#include <set>

#include "engine/input/Input.h"

namespace fd {

class InputFeed {
public:
    /// Axis units of "Mouse X"/"Mouse Y" per pixel dragged.
    static constexpr float cLookPerPixel = 0.1f;
    /// The right stick at full tilt turns this much per frame.
    static constexpr float cStickLookPerFrame = 1.5f;
    /// A stick deflected less than this (0..1) reads 0.
    static constexpr float cStickDeadZone = 0.2f;

    /// A key goes down or up: the key itself, then each axis and button bound to it, written only
    /// when the keyboard changes it (so a script that set an axis is not overwritten by keys nobody
    /// touched). The walking axes, those the on-screen joystick feeds, are written as the device's
    /// (Input::SetDeviceAxis), so they walk only while the joystick shows; so are the sticks'.
    void Key(Input& input, fd::Key key, bool down);
    /// A stick moved (LeftStickX..RightStickY), `value` -1..1 with up positive; inside the dead zone
    /// it reads 0. The left stick's axes are written at once, the right stick looks (EndEvents).
    void PadStick(Input& input, PadControl stick, float value);
    /// A trigger moved, 0..1: the axes bound to the triggers read right minus left.
    void PadTrigger(Input& input, bool right, float value);
    /// A gamepad button goes down or up: the buttons bound to it follow.
    void PadButton(Input& input, PadControl button, bool down);
    /// A drag that looks around, in pixels (x right, y down), added up until EndEvents.
    void Drag(float dx, float dy);
    /// After a frame's events: this frame's look (drags and the right stick) goes to the look axes,
    /// which go back to 0 once nothing turns.
    void EndEvents(Input& input);

private:
    std::set<fd::Key> mHeld;
    std::array<float, cAxisCount> mKeyAxes{};
    std::bitset<cButtonCount> mKeyButtons;
    float mRightX = 0.0f, mRightY = 0.0f;
    float mThrottle = 0.0f, mReverse = 0.0f;
    float mDragX = 0.0f, mDragY = 0.0f;
    bool mFedLook = false;
};

}  // namespace fd
