// Frames per second of the windowed client at 1280 x 720, with each frame's CPU time split between
// the game's frame and the drawing (which includes handing the picture to the X server).
// Run under an X server, e.g.: xvfb-run -s "-screen 0 1280x720x24" build/release/bench/client_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/App.h"
#include "client/ClientHost.h"
#include "client/Renderer.h"
#include "engine/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The level whose root holds the most objects: the busiest one to draw.
int BusiestLevel() {
    fd::AppOptions options;
    options.firstScene = "MainScene";
    // The probe app gets a data folder of its own, so what it stores stays apart from the measured
    // run's folder.
    options.dataDir = std::filesystem::temp_directory_path() / "fd_client_bench_probe";
    fd::AppLaunch launch = fd::App::Launch(options);
    // A failed launch falls back to level 0; RunClient then launches an app itself and reports the
    // error if that fails too.
    if (!launch.app) return 0;
    int best = 0;
    size_t most = 0;
    for (int level = 0; level < 20; ++level) {
        // Numbers below ten are padded: level 7 is looked up as Levels/Level07, level 12 as
        // Levels/Level12.
        const std::string name =
            std::string("Levels/Level") + (level < 10 ? "0" : "") + std::to_string(level);
        fd::SceneObject* root = launch.app->GetWorld().Find(name);
        if (!root) continue;
        size_t count = 0;
        // Walks the tree with an explicit stack and counts the root too, so a root with three
        // childless children gives 4.
        std::vector<fd::Transform*> stack = {&root->GetTransform()};
        while (!stack.empty()) {
            fd::Transform* t = stack.back();
            stack.pop_back();
            ++count;
            for (fd::Transform* c : t->Children()) stack.push_back(c);
        }
        // Strictly greater, so the lower number wins a tie, and 0 stays the answer when no root is
        // found.
        if (count > most) {
            most = count;
            best = level;
        }
    }
    return best;
}

// Opens the window, attaches a freshly launched app and measures whole frames. A failure before
// the loop skips this benchmark with a message and lets the others go on.
void RunClient(benchmark::State& state, const std::string& scene,
               std::vector<std::pair<std::string, int>> settings, bool shadows = true) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X server: run under xvfb-run -s \"-screen 0 1280x720x24\"");
        return;
    }
    fd::client::WindowOptions window;
    window.fixedSteps = true;
    window.openLinks = false;
    std::string error;
    auto host = fd::client::ClientHost::Open(window, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    fd::AppOptions options;
    options.firstScene = scene;
    options.settings = std::move(settings);
    options.dataDir = std::filesystem::temp_directory_path() / "fd_client_bench";
    fd::AppLaunch launch = fd::App::Launch(options);
    if (!launch.app) {
        state.SkipWithError(launch.error.c_str());
        return;
    }
    host->Attach(*launch.app);
    host->GetRenderer().SetShadows(shadows);
    // Past the first frames, where meshes and texts are uploaded once.
    for (int i = 0; i < 30; ++i) {
        host->BeginFrame();
        launch.app->Frame(1.0f / 60.0f);
        host->EndFrame(false);
    }
    double game = 0.0, draw = 0.0;
    for (auto _ : state) {
        // BeginFrame runs before t0, so its time counts towards fps but towards neither game_ms
        // nor draw_ms; the two need not add up to the whole frame.
        host->BeginFrame();
        const auto t0 = Clock::now();
        launch.app->Frame(1.0f / 60.0f);
        const auto t1 = Clock::now();
        host->EndFrame(false);
        const auto t2 = Clock::now();
        game += std::chrono::duration<double, std::milli>(t1 - t0).count();
        draw += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations());
    // A rate is divided by the measured time: 300 frames in 2 s give 150. The two values below are
    // plain means per frame.
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["game_ms"] = game / frames;
    state.counters["draw_ms"] = draw / frames;
    // The app is released here while the host it was attached to still exists.
    launch.app.reset();
}

void BM_ClientMenu(benchmark::State& state) {
    RunClient(state, "MainMenu", {});
}

void BM_ClientLevel0TaskPanel(benchmark::State& state) {
    RunClient(state, "MainScene", {{"Level", 0}});
}

void BM_ClientBusiestLevel(benchmark::State& state) {
    // The probe runs before the timed loop, so its launch and search are not part of the measured
    // frames.
    const int level = BusiestLevel();
    state.SetLabel("level " + std::to_string(level));
    RunClient(state, "MainScene", {{"Level", level}});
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

// UseRealTime makes the rates use wall time; with CPU time, waiting on the X server would not
// lower fps.
BENCHMARK(BM_ClientMenu)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientLevel0TaskPanel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientBusiestLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientWalkCourse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientHouseAndStreet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientWalkCourseNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime();
