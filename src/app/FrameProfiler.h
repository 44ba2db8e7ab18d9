// Where a frame's time goes: World::Tick's numbered steps (through its TickHook), and the window's
// events, draw and wait around them. Written as Chrome trace-event JSON (--profile, which Perfetto
// and chrome://tracing open) and kept for the last frames (the window's overlay draws them).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/TickHook.h"

namespace fd {

class World;

/// One loop of the run: a tick's seven steps, then the draw, the next frame's events and the wait
/// before its tick (all milliseconds; the last three are 0 without a window).
struct FrameTimes {
    std::uint64_t frame = 0;
    std::array<double, 7> steps{};
    double draw = 0.0;
    double events = 0.0;
    double wait = 0.0;
    double Total() const;
};

class FrameProfiler {
public:
    /// What the window times around the world's tick.
    enum class Span { Events, Draw, Wait };

    FrameProfiler();
    ~FrameProfiler();
    FrameProfiler(const FrameProfiler&) = delete;
    FrameProfiler& operator=(const FrameProfiler&) = delete;

    /// Opens `file` (truncating it) for the trace-event JSON; false when it cannot be written.
    bool OpenFile(const std::filesystem::path& file);
    /// Sets `world`'s tick hook to this profiler (replacing any). The profiler must outlive the hook:
    /// Detach before it goes.
    void Attach(World& world);
    void Detach(World& world);
    /// Keeps the last `frames` frames' times for History() [Limit: >= 0; 0 keeps none].
    void KeepHistory(std::size_t frames);
    const std::deque<FrameTimes>& History() const { return mHistory; }

    /// The window's own spans, timed between Begin and End (one at a time; no nesting).
    void Begin(Span span);
    void End(Span span);

    /// Closes the file's JSON. Empty, or what went wrong writing it.
    std::string Finish();

    /// Called by the world's hook.
    void Mark(TickMark mark);

private:
    using Clock = std::chrono::steady_clock;
    double Micros(Clock::time_point t) const;
    void Event(std::string_view name, Clock::time_point from, Clock::time_point to,
               std::string_view args = {});
    void CloseFrame();

    Clock::time_point mOrigin;
    std::ofstream mOut;
    bool mFirstEvent = true;
    bool mFinished = false;
    World* mWorld = nullptr;

    std::size_t mKeep = 0;
    std::deque<FrameTimes> mHistory;
    FrameTimes mCurrent;
    bool mHasCurrent = false;
    std::uint64_t mFrames = 0;
    int mStep = 0;  // the tick step running, 1..7; 0 outside a tick
    Clock::time_point mFrameStart, mStepStart, mSpanStart, mLoadStart;
};

}  // namespace fd
