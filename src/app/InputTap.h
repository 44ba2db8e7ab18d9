// Where the window, the script player and the bot hand their input to the engine: keys, gamepads and
// drags to the engine's InputFeed, named axes and buttons to the world's Input, pointers to the
// engine's PointerRouter. A recording taken here holds every input as it reached the engine.
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/input/InputAction.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/PointerRouter.h"

namespace fd {

class World;
class SessionRecorder;

class InputTap {
public:
    explicit InputTap(World& world) : mWorld(world) {}

    /// From now on every input is also written to `recorder` (null: no longer). Not owned; it must
    /// outlive its use here.
    void SetRecorder(SessionRecorder* recorder) { mRecorder = recorder; }

    /// A keyboard key, through the feed's bindings (recorded as the key).
    void Key(Key key, bool down);
    /// An action set by name, as a script does (recorded by the action's declared name).
    void SetButton(InputButton button, bool down);
    void SetAxis(InputAxis axis, float value);

    /// A gamepad's controls, through the feed's bindings. The recording format has no gamepad
    /// lines: of these only the look (EndEvents) is recorded.
    void PadStick(PadControl stick, float value);
    void PadTrigger(bool right, float value);
    void PadButton(PadControl button, bool down);
    /// A drag that looks around, in pixels; it turns into the look axes at EndEvents.
    void Drag(float dx, float dy) { mFeed.Drag(dx, dy); }
    /// After a frame's events: the feed writes this frame's look, recorded as the look axes' values
    /// where they changed.
    void EndEvents();

    /// A pointer at `point` (screen pixels from the top-left corner) on the frame `surface` shows;
    /// see PointerRouter for what each does.
    void PointerDown(const PointerSurface& surface, PointerId id, glm::vec2 point);
    void PointerMove(const PointerSurface& surface, PointerId id, glm::vec2 point, glm::vec2 delta);
    void PointerUp(const PointerSurface& surface, PointerId id, glm::vec2 point);
    /// Lets go of every pointer (the window lost focus).
    void CancelPointers();
    /// A press and release at one point, not recorded: a script's `click X Y` is copied to the
    /// recording as its own line by the player.
    PointerRouter::Landing Click(const PointerSurface& surface, PointerId id, glm::vec2 point) {
        return mPointers.Tap(surface, id, point);
    }
    bool FreeDrag(PointerId id) const { return mPointers.FreeDrag(id); }
    /// The mouse over the widgets with no button down, and out of the window: only how a button
    /// looks follows it, so it is not recorded.
    void Hover(const PointerSurface& surface, glm::vec2 point) { mPointers.Hover(surface, point); }
    void HoverLeave() { mPointers.HoverLeave(); }

private:
    World& mWorld;
    InputFeed mFeed;
    PointerRouter mPointers;
    SessionRecorder* mRecorder = nullptr;
};

}  // namespace fd
