// Every binding is read from the action table; nothing here names an action but by what feeds it.
#include "engine/input/InputFeed.h"

#include <algorithm>
#include <cmath>

namespace fd {

namespace {
// Turns raw device events into axis and button values on an Input by walking the declared action
// tables. Key, left stick, trigger and pad button events write as they arrive, while drags and the
// right stick are only stored until EndEvents makes one look value per frame from them. The feed
// remembers the held keys and what they last wrote, so it has to see each key's release as well as
// its press.
bool Bound(const std::array<PadControl, 2>& pad, PadControl c) {
    return pad[0] == c || pad[1] == c;
}

/// Walking is the on-screen joystick's: keys and sticks on its axes follow it (Input::SetDeviceAxis).
void Write(Input& input, const AxisDecl& a, float value) {
    if (a.touch == TouchControl::JoystickX || a.touch == TouchControl::JoystickY)
        input.SetDeviceAxis(a.axis, value);
    else
        input.SetAxis(a.axis, value);
}
}  // namespace

void InputFeed::Key(Input& input, fd::Key key, bool down) {
    input.SetKey(key, down);
    if (down)
        mHeld.insert(key);
    else
        mHeld.erase(key);
    auto any = [&](const KeyPair& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](const auto& k) { return k && mHeld.count(*k); });
    };
    for (const AxisDecl& a : AxisDecls()) {
        if (!a.positive[0] && !a.negative[0]) continue;
        // Opposite keys cancel (1 - 1 = 0), and two held keys on the same side still give 1, not
        // 2.
        const float v = (any(a.positive) ? 1.0f : 0.0f) - (any(a.negative) ? 1.0f : 0.0f);
        float& last = mKeyAxes[static_cast<std::size_t>(a.axis)];
        if (v != last) Write(input, a, last = v);
    }
    for (const ButtonDecl& b : ButtonDecls()) {
        if (!b.keys[0]) continue;
        const bool held = any(b.keys);
        const std::size_t i = static_cast<std::size_t>(b.button);
        if (held != mKeyButtons[i]) {
            mKeyButtons[i] = held;
            input.SetButton(b.button, held);
        }
    }
}

void InputFeed::PadStick(Input& input, PadControl stick, float value) {
    // The value is cut, not rescaled: 0.15 reads 0, while 0.2 passes as 0.2.
    const float v = std::abs(value) < cStickDeadZone ? 0.0f : value;
    if (stick == PadControl::RightStickX) mRightX = v;
    if (stick == PadControl::RightStickY) mRightY = v;
    if (stick == PadControl::RightStickX || stick == PadControl::RightStickY) return;
    for (const AxisDecl& a : AxisDecls())
        if (Bound(a.pad, stick)) Write(input, a, v);
}

void InputFeed::PadTrigger(Input& input, bool right, float value) {
    const float v = std::max(0.0f, std::abs(value) < cStickDeadZone ? 0.0f : value);
    (right ? mThrottle : mReverse) = v;
    for (const AxisDecl& a : AxisDecls())
        if (Bound(a.pad, PadControl::Triggers)) Write(input, a, mThrottle - mReverse);
}

void InputFeed::PadButton(Input& input, PadControl button, bool down) {
    for (const ButtonDecl& b : ButtonDecls())
        if (b.pad == button) input.SetButton(b.button, down);
}

void InputFeed::Drag(float dx, float dy) {
    mDragX += dx;
    mDragY += dy;
}

void InputFeed::EndEvents(Input& input) {
    // Dragging 10 pixels right gives 10 * 0.1 = 1.0, and a full right stick adds 1.5.
    const float x = mDragX * cLookPerPixel * 1.0f + mRightX * cStickLookPerFrame;
    // Drag y grows downwards but the stick's y grows upwards, hence the -1 on the drag alone.
    const float y = mDragY * cLookPerPixel * -1.0f + mRightY * cStickLookPerFrame;
    const bool turning = x != 0.0f || y != 0.0f;
    // The frame after turning stops still writes, which puts 0 on the look axes; later idle frames
    // leave them alone.
    if (turning || mFedLook) {
        for (const AxisDecl& a : AxisDecls()) {
            if (Bound(a.pad, PadControl::RightStickX)) input.SetAxis(a.axis, x);
            if (Bound(a.pad, PadControl::RightStickY)) input.SetAxis(a.axis, y);
        }
        mFedLook = turning;
    }
    // Only the drag is used up; the stick's deflection stays, so a stick held still keeps turning.
    mDragX = mDragY = 0.0f;
}

}  // namespace fd
