// The autoplay bot playing the game headless, as fast as the runner goes.
// BM_WholeDay: from the menu with an empty data folder through all twenty levels to the final panel;
// reports the day's game seconds and game seconds per wall second (and per CPU second, the figure
// that holds still on a shared machine).
// BM_Level/K: level K from its task panel to its success; reports the mean frame and the busiest
// frame of the level (the most expensive single frame, measured on the wall clock).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/Autoplay.h"

namespace {

namespace fs = std::filesystem;

constexpr float cDt = 1.0f / 60.0f;
constexpr int cMaxFrames = 60 * 60 * 30;  // half an hour of game time: far beyond the day

struct Played {
    bool ok = false;
    double gameSeconds = 0.0;
    double meanFrameUs = 0.0;
    double busiestFrameUs = 0.0;
};

Played Play(const std::string& scene, int level) {
    const fs::path data = fs::temp_directory_path() / "fd_day_bench";
    fs::remove_all(data);
    fd::AppOptions options;
    options.firstScene = scene;
    options.sceneDir = fs::path(FD_CONTENT_DIR) / "scenes";
    options.dataDir = data;
    if (level >= 0) options.settings.push_back({"Level", level});
    fd::Result<std::unique_ptr<fd::App>> launch = fd::App::Launch(options);
    Played p;
    if (!launch) return p;
    fd::World& world = launch.Value()->GetWorld();
    fd::Autoplay bot;
    double total = 0.0;
    int frames = 0;
    for (; frames < cMaxFrames && !bot.Finished(); ++frames) {
        const auto start = std::chrono::steady_clock::now();
        bot.BeforeFrame(world);
        launch.Value()->Frame(cDt);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        total += us;
        p.busiestFrameUs = std::max(p.busiestFrameUs, us);
    }
    p.ok = bot.Finished() && !bot.GaveUp();
    p.gameSeconds = world.GetTime().time;
    p.meanFrameUs = frames > 0 ? total / frames : 0.0;
    return p;
}

/// CPU seconds the process has used: on a loaded machine the wall clock counts time the run waited.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_WholeDay(benchmark::State& state) {
    double gameSeconds = 0.0;
    const double cpu0 = CpuSeconds();
    for (auto _ : state) {
        const Played p = Play("MainMenu", -1);
        if (!p.ok) {
            state.SkipWithError("the bot did not play the day to its end");
            return;
        }
        gameSeconds += p.gameSeconds;
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_per_wall"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_per_cpu"] = gameSeconds / std::max(CpuSeconds() - cpu0, 1e-9);
}
BENCHMARK(BM_WholeDay)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_Level(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Played last;
    for (auto _ : state) {
        last = Play("MainScene", level);
        if (!last.ok) {
            state.SkipWithError("the bot did not complete the level");
            return;
        }
    }
    state.counters["game_s"] = last.gameSeconds;
    state.counters["mean_frame_us"] = last.meanFrameUs;
    state.counters["busiest_frame_us"] = last.busiestFrameUs;
}
BENCHMARK(BM_Level)->DenseRange(0, 19)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
