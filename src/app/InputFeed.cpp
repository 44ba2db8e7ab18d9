// Each input is recorded before it acts, so a recording lists a frame's inputs in the order they came.
#include "app/InputFeed.h"

#include "app/SessionRecorder.h"
#include "engine/core/World.h"

namespace fd {

// Each method makes the same two steps: the call goes to the recorder if one is set, then on to
// the world's Input for keys, buttons and axes, or to the PointerRouter for pointers. The recorder
// gets a pointer's id and point but not the view or the widget it hit.
void InputFeed::SetKey(Key key, bool down) {
    if (mRecorder) mRecorder->Key(key, down);
    mWorld.GetInput().SetKey(key, down);
}

void InputFeed::SetButton(std::string_view name, bool down) {
    if (mRecorder) mRecorder->Button(name, down);
    mWorld.GetInput().SetButton(name, down);
}

void InputFeed::SetAxis(std::string_view name, float value) {
    if (mRecorder) mRecorder->Axis(name, value);
    mWorld.GetInput().SetAxis(name, value);
}

void InputFeed::PointerDown(const FrameView& view, PointerId id, glm::vec2 point) {
    if (mRecorder) mRecorder->PointerDown(id, point);
    mPointers.Down(view, id, point);
}

void InputFeed::PointerMove(const FrameView& view, PointerId id, glm::vec2 point, glm::vec2 delta) {
    if (mRecorder) mRecorder->PointerMove(id, point, delta);
    mPointers.Move(view, id, point, delta);
}

void InputFeed::PointerUp(const FrameView& view, PointerId id, glm::vec2 point) {
    if (mRecorder) mRecorder->PointerUp(id, point);
    mPointers.Up(view, id, point);
}

// One cancel with no ids stands for all held pointers, since the router lets go of them together.
void InputFeed::ReleasePointers() {
    if (mRecorder) mRecorder->PointerCancel();
    mPointers.ReleaseAll();
}

}  // namespace fd
