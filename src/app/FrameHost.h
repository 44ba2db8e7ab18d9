// What a run needs from a window: events in before each frame, the picture out after it. The
// headless runner has no host; the windowed client is one.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/base/Result.h"
#include "engine/input/Input.h"

namespace fd {

class App;

class FrameHost {
public:
    virtual ~FrameHost() = default;
    /// Once, after the App has launched and before its first frame.
    virtual void Attach(App& app) = 0;
    /// Before each frame: the window's events become the world's input. False once the person has
    /// closed the window (the run then ends as after `quit`).
    virtual bool BeginFrame() = 0;
    /// Seconds the coming frame advances, given the run's --dt.
    virtual double FrameSeconds(double fixedDt) = 0;
    /// After each frame: draws it. `last` is true for the run's final frame.
    virtual void EndFrame(bool last) = 0;
    /// The screen's size in pixels, for script clicks at screen points.
    virtual glm::ivec2 ScreenSize() const = 0;
    /// A script's `click X Y`: a press and release at that screen point, through the window's own path.
    virtual void ClickAt(glm::vec2 point) = 0;
    /// A script's `key KEY down|up`: typed into the window as the keyboard would, so the window's own
    /// keys (walking, jumping, sprinting, driving) act on it as on a person's press.
    virtual void TypeKey(Key key, bool down) = 0;
    /// After the run: fails saying what went wrong in the window (a screenshot that could not be written).
    virtual Result<void> Finish() = 0;
};

}  // namespace fd
