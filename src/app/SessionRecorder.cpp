// The recording's text. Each line is one the script parser reads; see Script.h for the commands.
#include "app/SessionRecorder.h"

#include <charconv>

namespace fd {

// Writes a session as text lines, a time followed by a command. StartFrame fixes the time stamp
// that Line puts on the frame's inputs, and EndFrame closes the frame. Between frames Input has no
// stamp to use yet, so it queues the text until the next StartFrame. Calls go Open, WriteHeader,
// then StartFrame and EndFrame in pairs, and Finish last.
bool SessionRecorder::Open(const std::filesystem::path& file) {
    mOut.open(file, std::ios::binary | std::ios::trunc);
    return mOut.is_open() && mOut.good();
}

void SessionRecorder::WriteHeader(std::string_view scene, const std::vector<std::string>& replayFlags) {
    mOut << "# familyday session recording of scene " << scene << ".\n"
         << "# Replay it headless, from the same saved progress, with:\n#   familyday --headless";
    for (const std::string& flag : replayFlags) mOut << ' ' << flag;
    mOut << " --script FILE\n";
}

// Without a precision to_chars picks the shortest exact text: 0.1 gives "0.1". It adds no
// terminating zero, hence the string built from the range.
std::string SessionRecorder::Number(double value) {
    char text[40];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

// Kept apart from the double version: 0.1f widened to double would be written 0.10000000149011612.
std::string SessionRecorder::Number(float value) {
    char text[40];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

// An empty name is quoted too, or the word would vanish from its line.
std::string SessionRecorder::Word(std::string_view name) {
    if (name.find_first_of(" \t#") == std::string_view::npos && !name.empty()) return std::string(name);
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.push_back('"');
    quoted.append(name);
    quoted.push_back('"');
    return quoted;
}

void SessionRecorder::StartFrame(double clock, double step, glm::ivec2 screen) {
    if (step != mLastStep) {
        mOut << Number(clock) << " step " << Number(step) << '\n';
        mLastStep = step;
    }
    mInFrame = true;
    // Set before the first call of Line, which stamps with it. The screen line then precedes the
    // held inputs, whose points are read against that size.
    mFrameEnd = clock + step;
    if (screen != mLastScreen) {
        Line("screen " + std::to_string(screen.x) + " " + std::to_string(screen.y));
        mLastScreen = screen;
    }
    for (std::string& held : mHeld) Line(std::move(held));
    mHeld.clear();
}

void SessionRecorder::Finish() {
    // Inputs after the last frame reached nothing.
    mHeld.clear();
    // With no frame run, this writes "0 end".
    mOut << Number(mFrameEnd) << " end\n";
    mOut.flush();
}

void SessionRecorder::Line(std::string text) {
    mOut << Number(mFrameEnd) << ' ' << text << '\n';
}

void SessionRecorder::EndFrame() {
    mInFrame = false;
    // Each frame reaches the file as it ends, so a session that is killed still replays up to there.
    mOut.flush();
}

void SessionRecorder::Input(std::string text) {
    if (mInFrame)
        Line(std::move(text));
    else
        mHeld.push_back(std::move(text));
}

// Skips the queue, so it belongs between StartFrame and EndFrame; outside them the line would
// carry the previous frame's end.
void SessionRecorder::Command(std::string_view text) {
    Line(std::string(text));
}

namespace {
std::string Pointer(PointerId id) {
    return id == cMousePointer ? std::string("mouse") : std::to_string(id);
}
}  // namespace

// The parameter type needs its namespace because the method's own name hides it.
void SessionRecorder::Key(fd::Key key, bool down) {
    std::string text = "key " + std::string(KeyName(key)) + (down ? " down" : " up");
    Input(std::move(text));
}

void SessionRecorder::Button(std::string_view name, bool down) {
    std::string text = "button " + Word(name) + (down ? " down" : " up");
    Input(std::move(text));
}

void SessionRecorder::Axis(std::string_view name, float value) {
    std::string text = "axis " + Word(name) + " " + Number(value);
    Input(std::move(text));
}

void SessionRecorder::PointerDown(PointerId id, glm::vec2 point) {
    std::string text = "pointer down " + Pointer(id) + " " + Number(point.x) + " " + Number(point.y);
    Input(std::move(text));
}

// The order is pointer, point, delta: "pointer move mouse 10 20 1 -2".
void SessionRecorder::PointerMove(PointerId id, glm::vec2 point, glm::vec2 delta) {
    std::string text = "pointer move " + Pointer(id) + " " + Number(point.x) + " " + Number(point.y) + " " +
                       Number(delta.x) + " " + Number(delta.y);
    Input(std::move(text));
}

void SessionRecorder::PointerUp(PointerId id, glm::vec2 point) {
    std::string text = "pointer up " + Pointer(id) + " " + Number(point.x) + " " + Number(point.y);
    Input(std::move(text));
}

void SessionRecorder::PointerCancel() {
    std::string text = "pointer cancel";
    Input(std::move(text));
}

}  // namespace fd
