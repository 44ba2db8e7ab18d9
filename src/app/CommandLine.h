// The familyday command line: flags read into a plain struct, every mistake named before anything runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Result.h"

namespace fd {

/// What the program was asked to do. Defaults are the ones `--help` shows.
struct CommandLine {
    bool help = false;
    bool hasClient = false;      ///< --has-client: answer whether a windowed client is built in, then exit
    bool describeTypes = false;  ///< --describe-types: print the component type table as JSON, then exit
    bool headless = false;
    bool autoplay = false;
    bool narrate = false;
    std::string scene = "MainMenu";
    std::optional<std::filesystem::path> dataDir;
    /// --set KEY=VALUE in command-line order; a later one for the same key wins when applied.
    std::vector<std::pair<std::string, int>> settings;
    std::optional<std::filesystem::path> script;
    std::optional<double> seconds;        ///< game seconds to run, > 0, at most cMaxRunFrames frames of dt
    std::optional<std::uint64_t> frames;  ///< frames to run, 1 to cMaxRunFrames
    double dt = 1.0 / 60.0;               ///< seconds per frame, > 0
    std::string ads;                      ///< --ads MODE as given; empty when not given
    std::optional<std::string> trace;     ///< a file name, or "-" for stdout
    std::set<std::string> traceFilter;    ///< empty keeps every kind
    /// --record FILE: the session's inputs and frame lengths, written as a script that replays it.
    std::optional<std::filesystem::path> record;
    /// --profile FILE: each frame's steps, the draw and the scene loads as Chrome trace-event JSON.
    std::optional<std::filesystem::path> profile;
    // ---- the window
    int windowWidth = 1280;  ///< --window WxH, pixels, 1..16384 each
    int windowHeight = 720;
    bool fullscreen = false;
    bool overlay = false;  ///< --overlay: the window starts with its debug overlay on (F3 toggles it)
    /// --screenshot FILE: the run's last frame (--frames N: the Nth) is written as a PNG, then it exits.
    std::optional<std::filesystem::path> screenshot;
};

/// Reads the arguments after the program name, or fails with one line naming the argument. Checks only
/// the text (numbers, ranges, known trace kinds, exclusive flags); files and scenes are checked by the
/// runner before anything is written.
Result<CommandLine> ParseCommandLine(std::span<const std::string> args);

/// The trace kinds --trace-filter accepts.
const std::set<std::string>& KnownTraceKinds();

/// The text `--help` prints.
std::string UsageText();

/// A flag's value is shown in a message up to this many bytes, then cut.
inline constexpr std::size_t cMaxShownArgumentBytes = 80;

/// Seconds run when neither --seconds nor --frames is given.
inline constexpr double cDefaultRunSeconds = 10.0;
/// With --autoplay and neither --seconds nor --frames: long enough for the whole day. The bot ends the
/// run itself when it is done, or when it gives up after making no progress for a while.
inline constexpr double cDefaultAutoplaySeconds = 3600.0;

/// The most frames one run may have (over 500 years of game time at 60 frames a second). Frame counts
/// and frame times stay exact far beyond it; a longer run is a mistake in the flags or the script.
inline constexpr std::uint64_t cMaxRunFrames = 1'000'000'000'000;

/// Frames of `dt` seconds needed to run `seconds`, or nothing when that is more than cMaxRunFrames
/// (or either number is not finite and positive).
std::optional<std::uint64_t> FramesFor(double seconds, double dt);

}  // namespace fd
