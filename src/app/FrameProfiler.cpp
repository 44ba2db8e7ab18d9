// Each step is one complete ("X") event, nested in its frame's; the file is written as events
// happen, so a long session needs no memory for it.
#include "app/FrameProfiler.h"

#include <cstdio>
#include <numeric>

#include "engine/core/World.h"

namespace fd {

namespace {

// Indexed by `mStep - 1`. Mark takes a TickMark's own value as the next step's number, so these
// names must stay in the order of that enum.
constexpr std::array<const char*, 7> cStepNames = {"1. time",        "2. starts and input", "3. physics",
                                                   "4. update",      "5. deferred runs",    "6. late update",
                                                   "7. end of frame"};

// The hook is a plain function with a context pointer; `user` is the `this` that Attach
// registered.
void OnMark(void* user, TickMark mark) {
    static_cast<FrameProfiler*>(user)->Mark(mark);
}

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// A JSON string's body: quotes, backslashes and control characters escaped.
std::string Escaped(std::string_view text) {
    // Bytes of 0x80 and up pass through unchanged, so UTF-8 names survive. The cast to unsigned
    // char below keeps a negative `char` from being taken for a control character.
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

double FrameTimes::Total() const {
    // The 0.0 makes the sum a double; an int 0 would cut off the fraction at each addition.
    return std::accumulate(steps.begin(), steps.end(), 0.0) + draw + events + wait;
}

FrameProfiler::FrameProfiler() : mOrigin(Clock::now()) {}

FrameProfiler::~FrameProfiler() {
    // Still attached here means the world's hook points at this object. The world is dereferenced,
    // so it must be alive or have been detached earlier.
    if (mWorld) Detach(*mWorld);
    Finish();
}

bool FrameProfiler::OpenFile(const std::filesystem::path& file) {
    mOut.open(file, std::ios::binary | std::ios::trunc);
    if (!mOut) return false;
    mOut << "{\"displayTimeUnit\":\"ms\",\"traceEvents\":[\n"
         << R"({"name":"process_name","ph":"M","pid":1,"tid":1,"args":{"name":"familyday"}})";
    // The metadata entry above is the array's first element, so the next event must begin with a
    // comma.
    mFirstEvent = false;
    return static_cast<bool>(mOut);
}

void FrameProfiler::Attach(World& world) {
    world.SetTickHook(&OnMark, this);
    mWorld = &world;
}

void FrameProfiler::Detach(World& world) {
    world.SetTickHook(nullptr, nullptr);
    if (mWorld == &world) mWorld = nullptr;
}

void FrameProfiler::KeepHistory(std::size_t frames) {
    mKeep = frames;
    while (mHistory.size() > mKeep) mHistory.pop_front();
}

double FrameProfiler::Micros(Clock::time_point t) const {
    return std::chrono::duration<double, std::micro>(t - mOrigin).count();
}

// `name` is escaped here but `args` is written as it stands, so callers pass finished JSON. After
// Finish nothing more is written, or events would follow the closing bracket.
void FrameProfiler::Event(std::string_view name, Clock::time_point from, Clock::time_point to,
                          std::string_view args) {
    if (!mOut.is_open() || mFinished) return;
    char times[96];
    std::snprintf(times, sizeof times, "\"ts\":%.3f,\"dur\":%.3f", Micros(from),
                  std::chrono::duration<double, std::micro>(to - from).count());
    mOut << (mFirstEvent ? "" : ",\n") << "{\"name\":\"" << Escaped(name) << "\",\"ph\":\"X\"," << times
         << ",\"pid\":1,\"tid\":1";
    if (!args.empty()) mOut << ",\"args\":" << args;
    mOut << '}';
    mFirstEvent = false;
}

// Runs at the next frame's Time mark, not at FrameDone, because draw, events and wait are added
// after the tick. History therefore never holds the frame in progress.
void FrameProfiler::CloseFrame() {
    if (!mHasCurrent) return;
    if (mKeep > 0) {
        mHistory.push_back(mCurrent);
        while (mHistory.size() > mKeep) mHistory.pop_front();
    }
    mHasCurrent = false;
}

// A mark ends the running step and begins the next with the same `now`, so steps leave no gap.
// Time sets `mStep` to 1; StartsAndInput then fills `steps[0]` and moves `mStep` on.
void FrameProfiler::Mark(TickMark mark) {
    const Clock::time_point now = Clock::now();
    switch (mark) {
        case TickMark::Time:
            CloseFrame();
            mCurrent = FrameTimes{};
            mCurrent.frame = ++mFrames;
            mHasCurrent = true;
            mFrameStart = mStepStart = now;
            mStep = 1;
            return;
        case TickMark::FrameDone:
        case TickMark::StartsAndInput:
        case TickMark::Physics:
        case TickMark::Update:
        case TickMark::Deferred:
        case TickMark::Late:
        case TickMark::EndOfFrame:
            if (mStep < 1) return;  // a hook set in the middle of a frame waits for the next
            mCurrent.steps[static_cast<std::size_t>(mStep - 1)] = Millis(now - mStepStart);
            Event(cStepNames[static_cast<std::size_t>(mStep - 1)], mStepStart, now);
            mStepStart = now;
            if (mark == TickMark::FrameDone) {
                Event("frame", mFrameStart, now, "{\"frame\":" + std::to_string(mCurrent.frame) + "}");
                // Marks are now ignored until the next Time.
                mStep = 0;
            } else {
                mStep = static_cast<int>(mark);
            }
            return;
        // A load leaves `mStep` alone, so its time also counts in whichever step it happens in.
        case TickMark::SceneLoadBegin:
            mLoadStart = now;
            return;
        case TickMark::SceneLoadEnd: {
            const std::string scene = mWorld ? mWorld->SceneName() : std::string();
            Event("scene load", mLoadStart, now, "{\"scene\":\"" + Escaped(scene) + "\"}");
            return;
        }
    }
}

// All spans share one start time, so a second Begin before End would overwrite the first's.
void FrameProfiler::Begin(Span) {
    mSpanStart = Clock::now();
}

// Adds up, as a frame may have several spans of a kind. Spans before the first Time mark reach the
// file but not the history, since that mark resets `mCurrent`.
void FrameProfiler::End(Span span) {
    const Clock::time_point now = Clock::now();
    const double ms = Millis(now - mSpanStart);
    switch (span) {
        case Span::Events:
            mCurrent.events += ms;
            Event("events", mSpanStart, now);
            break;
        case Span::Draw:
            mCurrent.draw += ms;
            Event("draw", mSpanStart, now);
            break;
        case Span::Wait:
            mCurrent.wait += ms;
            Event("wait", mSpanStart, now);
            break;
    }
}

// Repeated calls return empty even if the first reported a failure, so the destructor may call it
// again.
std::string FrameProfiler::Finish() {
    if (!mOut.is_open() || mFinished) return {};
    mFinished = true;
    mOut << "\n]}\n";
    // Flushed before the check so that an error in writing buffered text is seen.
    mOut.flush();
    const bool good = static_cast<bool>(mOut);
    mOut.close();
    return good ? std::string() : "the profile could not be written (is the disk full?)";
}

}  // namespace fd
