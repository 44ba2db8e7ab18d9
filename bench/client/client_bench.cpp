// Frames per second of the windowed client at 1280 x 720, with each frame's wall time split between
// the game's frame and the drawing (which includes handing the picture to the X server), the CPU
// time of a frame over all the process's threads (software GL draws on its own threads, so this is
// the figure that holds still on a shared machine), and what a frame asks of GL.
// Run under an X server, e.g.: xvfb-run -s "-screen 0 1280x720x24" build/release/bench/client_bench
// BM_ClientLevel/N is level N past its task panel and the interstitial that follows it,
// BM_ClientLevelPlayed/N the level as the bot walks it; LP_NUM_THREADS (Mesa's software GL threads) shows
// in the label. bench/client_levels runs them at two threads and at all threads as a table.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "BenchScenes.h"
#include "app/App.h"
#include "app/Autoplay.h"
#include "client/ClientHost.h"
#include "client/Renderer.h"
#include "engine/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;

/// CPU seconds used by the whole process (all its threads), or by the calling thread.
double CpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string ThreadsLabel() {
    const char* threads = std::getenv("LP_NUM_THREADS");
    return std::string("LP_NUM_THREADS=") + (threads ? threads : "all");
}

/// How a run gets the level going: left as it opens, past its task panel, or played by the bot.
enum class Start { AsItOpens, PastTaskPanel, Played };

void RunClient(benchmark::State& state, const std::string& scene,
               std::vector<std::pair<std::string, int>> settings, bool shadows = true,
               Start start = Start::AsItOpens) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X server: run under xvfb-run -s \"-screen 0 1280x720x24\"");
        return;
    }
    fd::client::WindowOptions window;
    window.fixedSteps = true;
    window.openLinks = false;
    // On a loaded machine the X server now and then does not answer a new connection in time.
    fd::Result<std::unique_ptr<fd::client::ClientHost>> opened = fd::client::ClientHost::Open(window);
    for (int attempt = 1; !opened && attempt < 5; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        opened = fd::client::ClientHost::Open(window);
    }
    if (!opened) {
        state.SkipWithError(opened.Error().c_str());
        return;
    }
    std::unique_ptr<fd::client::ClientHost> host = std::move(opened).Value();
    fd::AppOptions options;
    options.firstScene = scene;
    options.settings = std::move(settings);
    const std::filesystem::path data = fd::bench::FreshDataDir("fd_client_bench");
    options.dataDir = data;
    fd::Result<std::unique_ptr<fd::App>> launch = fd::App::Launch(options);
    if (!launch) {
        state.SkipWithError(launch.Error().c_str());
        return;
    }
    host->Attach(*launch.Value());
    host->GetRenderer().SetShadows(shadows);
    fd::World& world = launch.Value()->GetWorld();
    // The bot walks the level as a player would: everything that moves (and the shadow map with it)
    // is drawn anew every frame.
    fd::Autoplay bot;
    const auto frame = [&] {
        if (start == Start::Played) bot.BeforeFrame(world);
        launch.Value()->Frame(1.0f / 60.0f);
    };
    // Past the first frames, where meshes and texts are uploaded once (and, played, the bot has read
    // the task and set off).
    const int settle = start == Start::Played ? 240 : 30;
    // Past the task panel, the level's first ad point puts an interstitial over the whole window for a
    // few seconds: the frames measured are the level's, after the card has gone (ten seconds at most).
    const int most = settle + (start == Start::AsItOpens ? 0 : 600);
    for (int i = 0; i < most && (i < settle || fd::bench::AdOnScreen(world)); ++i) {
        host->BeginFrame();
        frame();
        host->EndFrame(false);
        if (start == Start::PastTaskPanel && i == 2) fd::bench::PastTaskPanel(world);
    }
    if (start != Start::AsItOpens && fd::bench::AdOnScreen(world)) {
        state.SkipWithError("an ad's card stayed on the screen for 10 s");
        return;
    }
    double game = 0.0, draw = 0.0;
    const size_t maps0 = host->GetRenderer().ShadowMapsDrawn();
    const double cpu0 = CpuSeconds(), main0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state) {
        host->BeginFrame();
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        host->EndFrame(false);
        const auto t2 = Clock::now();
        game += std::chrono::duration<double, std::milli>(t1 - t0).count();
        draw += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double cpu = CpuSeconds() - cpu0, main = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0;
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["game_ms"] = game / frames;
    state.counters["draw_ms"] = draw / frames;
    state.counters["cpu_ms"] = cpu * 1000.0 / frames;
    // The game, the draw calls and the hand-over to the X server run here; software GL's own threads
    // rasterise (the rest of cpu_ms).
    state.counters["main_cpu_ms"] = main * 1000.0 / frames;
    const fd::client::RenderStats& stats = host->GetRenderer().LastFrameStats();
    state.counters["draws"] = static_cast<double>(stats.drawCalls);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["states"] = static_cast<double>(stats.stateChanges);
    state.counters["shadow_maps"] = static_cast<double>(host->GetRenderer().ShadowMapsDrawn() - maps0) / frames;
    launch.Value().reset();
    std::filesystem::remove_all(data);
}

void BM_ClientMenu(benchmark::State& state) {
    RunClient(state, "MainMenu", {});
}

void BM_ClientLevel0TaskPanel(benchmark::State& state) {
    RunClient(state, "MainScene", {{"Level", 0}});
}

void BM_ClientBusiestLevel(benchmark::State& state) {
    const int level = fd::bench::BusiestLevel();
    state.SetLabel("level " + std::to_string(level));
    RunClient(state, "MainScene", {{"Level", level}});
}

void BM_ClientLevel(benchmark::State& state) {
    state.SetLabel(ThreadsLabel());
    RunClient(state, "MainScene", {{"Level", static_cast<int>(state.range(0))}}, true, Start::PastTaskPanel);
}

void BM_ClientLevelPlayed(benchmark::State& state) {
    state.SetLabel(ThreadsLabel());
    RunClient(state, "MainScene", {{"Level", static_cast<int>(state.range(0))}}, true, Start::Played);
}

void BM_ClientWalkCourse(benchmark::State& state) {
    RunClient(state, "WalkTest", {});
}

void BM_ClientHouseAndStreet(benchmark::State& state) {
    RunClient(state, "WorldTest", {});
}

void BM_ClientWalkCourseNoShadows(benchmark::State& state) {
    // The same scene and settings as BM_ClientWalkCourse, so the difference between the two is the
    // cost of shadows.
    RunClient(state, "WalkTest", {}, false);
}

}  // namespace

BENCHMARK(BM_ClientMenu)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientLevel0TaskPanel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientBusiestLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
// A fixed number of frames: each try of a level opens the window and loads the scene again.
BENCHMARK(BM_ClientLevel)->DenseRange(0, 19)->Iterations(120)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientLevelPlayed)->Arg(0)->Arg(5)->Arg(15)->Iterations(120)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientWalkCourse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientHouseAndStreet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientWalkCourseNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
