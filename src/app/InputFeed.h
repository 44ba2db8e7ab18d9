// Where a person's input reaches the engine: keys, named axes and buttons into the world's Input,
// and pointer presses through the PointerRouter. The window, the script player and a replay all
// hand their input over here, so a recording taken here holds everything they gave the game.
#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "app/PointerRouter.h"
#include "engine/input/Input.h"

namespace fd {

class World;
class SessionRecorder;
struct FrameView;

class InputFeed {
public:
    explicit InputFeed(World& world) : mWorld(world) {}

    /// From now on every input is also written to `recorder` (null: no longer). Not owned; it must
    /// outlive its use here.
    void SetRecorder(SessionRecorder* recorder) { mRecorder = recorder; }

    void SetKey(Key key, bool down);
    void SetButton(std::string_view name, bool down);
    void SetAxis(std::string_view name, float value);

    /// A pointer at `point` (screen pixels from the top-left corner) on the frame `view` shows; see
    /// PointerRouter for what each does.
    void PointerDown(const FrameView& view, PointerId id, glm::vec2 point);
    void PointerMove(const FrameView& view, PointerId id, glm::vec2 point, glm::vec2 delta);
    void PointerUp(const FrameView& view, PointerId id, glm::vec2 point);
    /// Lets go of every pointer (the window lost focus).
    void ReleasePointers();
    bool FreeDrag(PointerId id) const { return mPointers.FreeDrag(id); }

private:
    World& mWorld;
    PointerRouter mPointers;
    SessionRecorder* mRecorder = nullptr;
};

}  // namespace fd
