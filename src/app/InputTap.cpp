// Each input is recorded before it acts, so a recording lists a frame's inputs in the order they came.
#include "app/InputTap.h"

#include "app/SessionRecorder.h"
#include "engine/core/World.h"

namespace fd {

void InputTap::Key(fd::Key key, bool down) {
    if (mRecorder) mRecorder->Key(key, down);
    mFeed.Key(mWorld.GetInput(), key, down);
}

void InputTap::SetButton(InputButton button, bool down) {
    if (mRecorder) mRecorder->Button(ActionName(button), down);
    mWorld.GetInput().SetButton(button, down);
}

void InputTap::SetAxis(InputAxis axis, float value) {
    if (mRecorder) mRecorder->Axis(ActionName(axis), value);
    mWorld.GetInput().SetAxis(axis, value);
}

void InputTap::PadStick(PadControl stick, float value) { mFeed.PadStick(mWorld.GetInput(), stick, value); }

void InputTap::PadTrigger(bool right, float value) { mFeed.PadTrigger(mWorld.GetInput(), right, value); }

void InputTap::PadButton(PadControl button, bool down) { mFeed.PadButton(mWorld.GetInput(), button, down); }

void InputTap::EndEvents() {
    Input& input = mWorld.GetInput();
    constexpr std::array<InputAxis, 2> look{InputAxis::MouseX, InputAxis::MouseY};
    std::array<float, 2> before{};
    for (size_t i = 0; i < look.size(); ++i) before[i] = input.GetAxis(look[i]);
    mFeed.EndEvents(input);
    if (!mRecorder) return;
    // A replay sets the look axes to the values the feed wrote; one left as it was needs no line.
    for (size_t i = 0; i < look.size(); ++i)
        if (const float now = input.GetAxis(look[i]); now != before[i]) mRecorder->Axis(ActionName(look[i]), now);
}

void InputTap::PointerDown(const PointerSurface& surface, PointerId id, glm::vec2 point) {
    if (mRecorder) mRecorder->PointerDown(id, point);
    mPointers.Down(surface, id, point);
}

void InputTap::PointerMove(const PointerSurface& surface, PointerId id, glm::vec2 point, glm::vec2 delta) {
    if (mRecorder) mRecorder->PointerMove(id, point, delta);
    mPointers.Move(surface, id, point, delta);
}

void InputTap::PointerUp(const PointerSurface& surface, PointerId id, glm::vec2 point) {
    if (mRecorder) mRecorder->PointerUp(id, point);
    mPointers.Up(surface, id, point);
}

void InputTap::CancelPointers() {
    if (mRecorder) mRecorder->PointerCancel();
    mPointers.CancelAll();
}

}  // namespace fd
