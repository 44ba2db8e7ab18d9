// The headless run: validate everything first (nothing is written to the store by a run that was
// given bad input), then frames until the time is up.
#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <memory>
#include <optional>
#include <utility>

#include "app/App.h"
#include "app/Autoplay.h"
#include "app/FrameProfiler.h"
#include "app/Narrator.h"
#include "app/RunFiles.h"
#include "app/Script.h"
#include "app/ScriptPaths.h"
#include "app/ScriptPlayer.h"
#include "app/SessionRecorder.h"
#include "engine/core/Time.h"
#include "engine/store/DataDir.h"
#include "game/GameTypes.h"

namespace fd {

namespace {

/// The flags that give a recorded session's run again headless (the trace flags are the person's).
std::vector<std::string> ReplayFlags(const CommandLine& options, glm::ivec2 screen) {
    std::vector<std::string> flags = {"--scene", options.scene};
    for (const auto& [key, value] : options.settings) {
        flags.push_back("--set");
        flags.push_back(SessionRecorder::Word(key + "=" + std::to_string(value)));
    }
    if (!options.ads.empty()) flags.insert(flags.end(), {"--ads", SessionRecorder::Word(options.ads)});
    flags.insert(flags.end(), {"--window", std::to_string(screen.x) + "x" + std::to_string(screen.y)});
    return flags;
}

// A signal handler reaches no world and no run, only a static of this kind; the run that installed
// the handlers (StopSignals) reads it once a frame. Signals are the process's, so one flag is right.
volatile std::sig_atomic_t sStopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    // A second one while the first is being seen to ends the process the usual way.
    if (sStopSignal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    sStopSignal = signal;
}

/// SIGTERM and SIGINT, while a run lasts, only ask it to stop: the frame loop ends at the next frame,
/// the final save runs and the run returns cExitSignalBase + the signal. The handlers before are put
/// back; one that was set to ignore the signal is left as it is.
class StopSignals {
public:
    StopSignals() {
        sStopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;  // a save's writes and renames are not cut short
        // A signal the process was started ignoring (a background job's SIGINT, nohup) stays ignored.
        for (auto [signal, old] : {std::pair{SIGTERM, &mOldTerm}, std::pair{SIGINT, &mOldInt}}) {
            sigaction(signal, nullptr, old);
            if (old->sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
        }
    }
    ~StopSignals() {
        sigaction(SIGTERM, &mOldTerm, nullptr);
        sigaction(SIGINT, &mOldInt, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    int Received() const { return sStopSignal; }

private:
    struct sigaction mOldTerm {};
    struct sigaction mOldInt {};
};

}  // namespace

/// Both runs: the headless one with no window, the windowed one with the window `env` opens.
struct GameRun::State {
    CommandLine options;
    RunEnvironment env;
    std::unique_ptr<TraceFile> traceFile;
    std::ostream* traceStream = nullptr;
    SessionRecorder recorder;
    FrameProfiler profiler;
    std::unique_ptr<FrameHost> host;
    std::optional<StopSignals> signals;
    std::unique_ptr<App> app;
    std::optional<ScriptPlayer> player;
    std::optional<Autoplay> bot;
    double seconds = 0.0;
    std::uint64_t frames = 0;
    std::uint64_t frame = 0;  // the frames run so far
    bool untilClosed = false;
    // A recording's frames have the lengths its `step` lines give, and then the run lasts by the
    // clock (its `end` line, or --seconds), not by a count of --dt frames.
    bool scriptSteps = false;
    bool byClock = false;
    bool over = false;
    double clock = 0.0;

    World& GetWorld() const { return app->GetWorld(); }
};

GameRun::GameRun(std::unique_ptr<State> state) : mState(std::move(state)) {}
GameRun::~GameRun() = default;

std::unique_ptr<GameRun> GameRun::Start(const CommandLine& options, const RunEnvironment& env, bool windowed,
                                        int& exitCode) {
    auto s = std::make_unique<State>();
    s->options = options;
    s->env = env;
    std::ostream& err = *env.err;
    exitCode = cExitOk;
    const auto fail = [&](int code) -> std::unique_ptr<GameRun> {
        exitCode = code;
        return nullptr;
    };

    // 1. Inputs, all of them, before the store is opened.
    Script script;
    if (options.script) {
        // A script's `call` lines are checked against the types the game's world is given.
        Result<Script> parsed = LoadScript(*options.script, env.types ? *env.types : GameTypes());
        if (!parsed) {
            err << "familyday: " << parsed.Error() << '\n';
            return fail(cExitInputError);
        }
        script = std::move(parsed).Value();
    }
    const std::filesystem::path scenePath = env.sceneDir / (options.scene + ".scene.json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(scenePath, ec)) {
        err << "familyday: --scene " << options.scene << ": no scene file " << scenePath.string() << '\n';
        return fail(cExitInputError);
    }
    const std::filesystem::path dataDir = ResolveDataDir(options.dataDir);
    if (const Result<void> usable = CheckDataDir(dataDir); !usable) {
        err << "familyday: " << (options.dataDir ? "--data-dir " : "data folder ") << dataDir.string() << ": "
            << usable.Error() << '\n';
        return fail(cExitInputError);
    }
    // The trace file is checked and opened, but an old one is emptied only once the settings are read.
    if (options.trace) {
        if (*options.trace == "-") {
            s->traceStream = env.out;
        } else {
            if (const Result<void> allowed = CheckTracePath(*options.trace, dataDir, options.script);
                !allowed) {
                err << "familyday: --trace " << *options.trace << ": " << allowed.Error() << '\n';
                return fail(cExitInputError);
            }
            Result<std::unique_ptr<TraceFile>> opened = TraceFile::Open(*options.trace);
            if (!opened) {
                err << "familyday: --trace " << *options.trace << ": cannot write this file ("
                    << opened.Error() << ")\n";
                return fail(cExitInputError);
            }
            s->traceFile = std::move(opened).Value();
            s->traceStream = &s->traceFile->Stream();
        }
    }
    // Without --seconds or --frames a run lasts the default time, or long enough for its whole script;
    // with the bot playing, until the bot is done.
    double seconds =
        options.seconds.value_or(options.autoplay ? cDefaultAutoplaySeconds : cDefaultRunSeconds);
    if (!options.seconds && !script.commands.empty())
        seconds = std::max(seconds, script.commands.back().time + 1.0);
    const std::optional<std::uint64_t> runFrames =
        options.frames ? options.frames : FramesFor(seconds, options.dt);
    if (!runFrames) {
        const char* what = options.seconds            ? "--seconds"
                           : !script.commands.empty() ? "the script's last line"
                                                      : "the default run length";
        err << "familyday: " << what << " at --dt " << options.dt << " is more than " << cMaxRunFrames
            << " frames, the most a run may have\n";
        return fail(cExitInputError);
    }
    s->seconds = seconds;
    s->frames = *runFrames;
    // The files this run writes besides the trace, last: a refused run leaves none behind.
    if (options.record && !s->recorder.Open(*options.record)) {
        err << "familyday: --record " << options.record->string() << ": cannot write this file\n";
        return fail(cExitInputError);
    }
    if (options.profile && !s->profiler.OpenFile(*options.profile)) {
        err << "familyday: --profile " << options.profile->string() << ": cannot write this file\n";
        return fail(cExitInputError);
    }

    // The window opens before the launch so the first scene's first frame is already on screen.
    if (windowed) {
        std::string why = "this program has no windowed client";
        if (env.openWindow) {
            Result<std::unique_ptr<FrameHost>> opened = env.openWindow(options);
            if (opened)
                s->host = std::move(opened).Value();
            else
                why = opened.Error();
        }
        if (!s->host) {
            // A picture cannot be had without the window; a run can, so it goes on headless.
            if (options.screenshot) {
                err << "familyday: cannot open the window: " << why << '\n';
                return fail(cExitInputError);
            }
            err << "familyday: cannot open the window (" << why << "); running headless\n";
        }
    }
    FrameHost* host = s->host.get();

    // 2. Launch.
    AppOptions app;
    app.firstScene = options.scene;
    app.dataDir = options.dataDir;
    app.settings = options.settings;
    app.adsMode = options.ads;
    app.sceneDir = env.sceneDir;
    app.trace.stream = s->traceStream;
    app.trace.filter = options.traceFilter;
    app.installSystems = env.installSystems;
    // A window times its frames for its overlay; a headless run only when asked.
    if (options.profile || host) app.profiler = &s->profiler;
    app.types = env.types;
    Narrator narrator(*env.out);
    if (options.narrate) app.trace.listeners.push_back(narrator);
    // Narration already tells log lines; echoing them to stderr as well would say everything twice.
    const bool narratedLog =
        options.narrate && (options.traceFilter.empty() || options.traceFilter.count("log"));
    app.echoLog = !narratedLog;

    s->signals.emplace();
    Result<std::unique_ptr<App>> launch = App::Launch(app);
    if (!launch) {
        err << "familyday: " << launch.Error() << '\n';
        return fail(cExitInputError);
    }
    s->app = std::move(launch).Value();
    World& world = s->GetWorld();
    // Nothing is saved before the first frame ends: a line that names an object found nowhere stops
    // the run here.
    if (const Result<void> found = CheckScriptPaths(script, world, env.sceneDir); !found) {
        err << "familyday: " << found.Error() << "; nothing was saved\n";
        return fail(cExitInputError);
    }
    ScriptPlayer& player = s->player.emplace(std::move(script));
    player.SetFeed(&s->app->Tap());
    if (options.record) {
        s->app->Tap().SetRecorder(&s->recorder);
        player.SetRecorder(&s->recorder);
    }
    if (host) {
        host->Attach(*s->app);
        player.SetScreen([host] { return host->ScreenSize(); }, [host](World&, glm::vec2 p) { host->ClickAt(p); });
        player.SetKeyboard([host](Key key, bool down) { host->TypeKey(key, down); });
    } else {
        const CommandLine& o = s->options;
        player.SetScreen([&o] { return glm::ivec2(o.windowWidth, o.windowHeight); }, {});
    }
    if (options.autoplay) s->bot.emplace();
    if (options.record)
        s->recorder.WriteHeader(options.scene, ReplayFlags(options, host ? host->ScreenSize()
                                                                         : glm::ivec2(options.windowWidth,
                                                                                      options.windowHeight)));
    // A person's window runs until it is closed; a screenshot run for its set time, as a headless one.
    s->untilClosed = host && !options.seconds && !options.frames && !options.screenshot;
    s->scriptSteps = player.HasSteps();
    s->byClock = s->scriptSteps && !options.frames;
    return std::unique_ptr<GameRun>(new GameRun(std::move(s)));
}

bool GameRun::Frame() {
    // 3. Frames. Headless, the clock is frames x dt, computed from the count so it does not drift; a
    // window may ask for the time that really passed, and then the clock is the sum of its frames.
    State& s = *mState;
    if (s.over) return false;
    const std::uint64_t frame = s.frame + 1;
    FrameHost* host = s.host.get();
    World& world = s.GetWorld();
    ScriptPlayer& player = *s.player;
    const CommandLine& options = s.options;
    if ((!s.untilClosed && !s.byClock && frame > s.frames) || s.signals->Received() ||
        (host && !host->BeginFrame())) {
        s.over = true;
        return false;
    }
    s.frame = frame;
    const double dt = options.dt;
    const double start = s.clock;
    double step = host ? host->FrameSeconds(dt) : dt;
    if (s.scriptSteps) step = player.FrameStep(start, step);
    const double frameTime = host || s.scriptSteps ? s.clock + step : static_cast<double>(frame) * dt;
    s.clock = frameTime;
    if (options.record) s.recorder.StartFrame(start, step, host ? host->ScreenSize() : player.Screen());
    // Events from script commands carry the frame they act in.
    const Time& time = world.GetTime();
    world.GetTrace().SetClock(time.time + step * time.timeScale, time.frameCount + 1);
    player.RunDue(world, frameTime);
    if (s.bot) s.bot->BeforeFrame(world);
    s.app->Frame(static_cast<float>(step));
    if (options.record) s.recorder.EndFrame();
    // A bot that is done (or stuck) ends the run once its frame is over, so nothing it left
    // running is cut short mid-frame. A trace that can no longer be written makes the rest of the
    // run pointless.
    const bool traceBroken = s.traceStream && !*s.traceStream;
    const bool ending = player.QuitRequested() || world.QuitRequested() ||
                        (s.bot && s.bot->Finished() && player.Finished()) || traceBroken ||
                        (s.byClock && !s.untilClosed && s.clock + Time::cEpsilon >= s.seconds);
    if (host) host->EndFrame(ending || (!s.untilClosed && frame == s.frames));
    if (ending) s.over = true;
    return !s.over;
}

int GameRun::End() {
    // 4. Whatever the last frame wrote is saved by its end; this catches writes made between frames.
    // A failure the frames already reported is not said again.
    State& s = *mState;
    s.over = true;
    World& world = s.GetWorld();
    std::ostream& err = *s.env.err;
    const CommandLine& options = s.options;
    const Result<void> saved = s.app->Store().Flush();
    if (!saved) {
        const std::string line = "settings not saved: " + saved.Error();
        if (!world.GetLog().Contains(line)) world.GetLog().Error(line);
        world.GetLog().Error("this session's progress was not saved");
    }
    if (s.traceStream) s.traceStream->flush();
    s.env.out->flush();
    if (options.record) s.recorder.Finish();
    const std::string profileError = s.profiler.Finish();
    if (s.host) {
        if (const Result<void> finished = s.host->Finish(); !finished) {
            err << "familyday: " << finished.Error() << '\n';
            return cExitInputError;
        }
    }
    if (!saved) return cExitNotSaved;
    if (s.traceStream && !*s.traceStream) {
        const std::string why = s.traceFile ? s.traceFile->Problem() : std::string();
        err << "familyday: --trace " << *options.trace << ": the trace could not be written"
            << (why.empty() ? "" : " (" + why + ")") << "; it is incomplete\n";
        return cExitOutputError;
    }
    if (options.record && !s.recorder.Good()) {
        err << "familyday: --record " << options.record->string()
            << ": the recording could not be written (is the disk full?); it is incomplete\n";
        return cExitOutputError;
    }
    if (!profileError.empty()) {
        err << "familyday: --profile " << options.profile->string() << ": " << profileError << '\n';
        return cExitOutputError;
    }
    if (s.signals->Received()) return cExitSignalBase + s.signals->Received();
    if (s.bot && s.bot->GaveUp()) {
        err << "familyday: " << s.bot->Failure() << '\n';
        return cExitAutoplayStuck;
    }
    return s.player->Errors() > 0 ? cExitInputError : cExitOk;
}

World& GameRun::GetWorld() const {
    return mState->GetWorld();
}

FrameHost* GameRun::Host() const {
    return mState->host.get();
}

namespace {

int RunGame(const CommandLine& options, const RunEnvironment& env, bool windowed) {
    int code = cExitOk;
    std::unique_ptr<GameRun> run = GameRun::Start(options, env, windowed, code);
    if (!run) return code;
    while (run->Frame()) {
    }
    return run->End();
}

}  // namespace

int RunHeadless(const CommandLine& options, const RunEnvironment& env) {
    return RunGame(options, env, false);
}

int RunWindowed(const CommandLine& options, const RunEnvironment& env) {
    return RunGame(options, env, true);
}

}  // namespace fd
