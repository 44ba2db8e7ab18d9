// A play session written down as a script the runner reads back: every input as it reached the
// engine, on its frame, with the seconds each frame advanced.
#pragma once

#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/PointerTarget.h"
#include "engine/input/Input.h"

namespace fd {

/// Writes `--record FILE`. The file opens with comment lines naming the scene and the flags to
/// replay it with; then, for each frame, a `step DT` line at the frame's start when its length
/// differs from the frame before, a `screen W H` line when the screen's size did (a resized window),
/// and the frame's inputs stamped with the frame's end (the time a script command is due in that
/// frame); the last line is `end` at the last frame's end.
///
/// Inputs that arrive before the frame's length is known (a window's events) are held until
/// StartFrame; those after it (a script's) are written at once. Times and values are written with
/// the fewest digits that read back to the same number, so a replay sums the same clock.
class SessionRecorder {
public:
    /// Opens `file` for writing (truncating it); false when it cannot be written.
    bool Open(const std::filesystem::path& file);
    /// The comment lines at the top: `replayFlags` are the flags that give the same run headless.
    void WriteHeader(std::string_view scene, const std::vector<std::string>& replayFlags);

    /// The frame that starts at `clock` (runner seconds) advances by `step` seconds, and its screen
    /// points are on a screen of `screen` pixels: call it once its length is known, before the
    /// script's commands of the frame run.
    void StartFrame(double clock, double step, glm::ivec2 screen);
    /// After the frame's tick: inputs from now on belong to the next frame. The frame's lines are
    /// flushed to the file.
    void EndFrame();
    /// The run is over after the last frame: writes `end` at its end time and flushes.
    void Finish();
    /// False once a write failed (a full disk).
    bool Good() const { return mOut.good(); }

    void Key(Key key, bool down);
    void Button(std::string_view name, bool down);
    void Axis(std::string_view name, float value);
    void PointerDown(PointerId id, glm::vec2 point);
    void PointerMove(PointerId id, glm::vec2 point, glm::vec2 delta);
    void PointerUp(PointerId id, glm::vec2 point);
    void PointerCancel();
    /// A script line that is not an input the feed sees (click PATH, place, call, dump, quit, and
    /// headless `click X Y`), as the script wrote it after its time.
    void Command(std::string_view text);

    /// The number as the recording writes it: the shortest text that reads back to the same value.
    static std::string Number(double value);
    static std::string Number(float value);
    /// A name as a script word: in double quotes when it holds a space, a tab or a `#`.
    static std::string Word(std::string_view name);

private:
    void Line(std::string text);
    void Input(std::string text);

    std::ofstream mOut;
    std::vector<std::string> mHeld;  // inputs waiting for their frame's start
    bool mInFrame = false;
    double mFrameEnd = 0.0;
    double mLastStep = -1.0;
    glm::ivec2 mLastScreen{0};
};

}  // namespace fd
