// The headless runner: the game without a window, run as fast as it can for a set time, driven by a
// script, traced and narrated.
#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameHost.h"
#include "engine/base/Result.h"

namespace fd {

class TypeRegistry;
class World;

/// Opens the window for a windowed run of `options`; null, with `error` set, when it cannot.
using OpenWindowFunction = Result<std::unique_ptr<FrameHost>>(const CommandLine& options);

/// What the program gives the runner besides the flags; tests point these at their own fixtures.
struct RunEnvironment {
    std::filesystem::path sceneDir = FD_CONTENT_DIR "/scenes";
    std::ostream* out = &std::cout;  ///< narration and `--trace -`
    std::ostream* err = &std::cerr;  ///< the runner's own errors and notices; the game's log warnings and
                                     ///< errors are echoed to the process's stderr unless narrated
    /// Passed on to AppOptions::installSystems.
    std::function<void(World&)> installSystems;
    /// Passed on to AppOptions::types; a script's `call` lines are checked against the same table.
    const TypeRegistry* types = nullptr;
    /// Opens the window for a windowed run (set by a program built with the client); null or an empty
    /// result with `error` set when there is none.
    std::function<OpenWindowFunction> openWindow;
};

/// Exit codes of the familyday program.
inline constexpr int cExitOk = 0;
inline constexpr int cExitInputError = 2;
/// --autoplay: the bot could not go on (a step it cannot reach, a failed level); the log says why.
inline constexpr int cExitAutoplayStuck = 3;
/// What the run was asked to write (the --trace file) could not be written; the trace is incomplete.
inline constexpr int cExitOutputError = 4;
/// The run's progress could not be saved (a full disk, a folder that cannot be written): its last save
/// failed, the log says why and "this session's progress was not saved".
inline constexpr int cExitNotSaved = 5;
/// Ended by a signal (SIGTERM, SIGINT): this plus the signal's number (143, 130), after the frame it came
/// in and the final save.
inline constexpr int cExitSignalBase = 128;

/// One run, frame by frame, for a caller that owns the loop (the browser calls one frame per animation
/// frame); RunHeadless and RunWindowed are Start, Frame until it returns false, then End.
class GameRun {
public:
    /// Everything RunHeadless does before its first frame. Null, with `exitCode` set and the reason on
    /// `env.err`, when the run cannot start (nothing is saved then).
    static std::unique_ptr<GameRun> Start(const CommandLine& options, const RunEnvironment& env, bool windowed,
                                          int& exitCode);
    ~GameRun();
    /// Runs one frame; false once the run is over (that frame, if any, was its last).
    bool Frame();
    /// The final save and the run's exit code, as RunHeadless returns it.
    int End();
    World& GetWorld() const;
    /// Null for a headless run.
    FrameHost* Host() const;

    struct State;

private:
    explicit GameRun(std::unique_ptr<State> state);
    std::unique_ptr<State> mState;
};

/// Checks the flags' files (script, first scene, data folder, trace file: CheckDataDir, CheckTracePath)
/// before anything touches the store, launches the App, checks the script's paths (CheckScriptPaths),
/// plays the script and runs frames of --dt until --seconds of the runner's clock (the sum of
/// frame times; unlike game time it runs on while the game's time scale is 0), --frames frames, a
/// `quit` command, the game's own quit, a SIGTERM or SIGINT or, with --autoplay, the bot finishing;
/// then saves the store. Returns, the first that applies: cExitInputError for a bad script, data folder
/// or trace path, a missing or broken first scene, a run longer than cMaxRunFrames, or a script path
/// found nowhere (all before any save); cExitNotSaved when the final save failed; cExitOutputError
/// when the trace could not be written (the run stops at the frame where that is seen);
/// cExitSignalBase + N after signal N; cExitAutoplayStuck when the bot gave up; cExitInputError when a
/// script command failed as it ran (the run still goes to its end so the trace shows it all); else
/// cExitOk.
int RunHeadless(const CommandLine& options, const RunEnvironment& env = {});

/// The same run in a window: `env.openWindow` opens it once the inputs are checked, then each frame
/// takes the window's events, ticks, and draws. Without --seconds or --frames it lasts until the window
/// is closed or the game quits. A window that cannot open makes it a headless run (with one line on
/// `err` saying why); with --screenshot that, like a screenshot that cannot be written, is
/// cExitInputError with the reason on `err`.
int RunWindowed(const CommandLine& options, const RunEnvironment& env);

}  // namespace fd
