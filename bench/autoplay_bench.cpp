// The autoplay bot playing a level headless, as fast as the runner goes: a walk across the whole
// day's world (kids' room, kitchen, front door, bus stop, market, park, race track; the test
// fixture AutoplayWorldWalk). Reports game seconds per run and game seconds per wall second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "app/App.h"
#include "app/Autoplay.h"
#include "support/FixtureStep.h"

namespace {

namespace fs = std::filesystem;

const fs::path cFixtures = fs::path(FD_CONTENT_DIR) / ".." / "tests" / "app" / "data" / "autoplay";
constexpr float cDt = 1.0f / 60.0f;
constexpr int cMaxFrames = 60 * 600;

void BM_AutoplayWorldWalk(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / "fd_autoplay_bench";
    double gameSeconds = 0.0;
    bool played = true;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        fd::AppOptions options;
        options.firstScene = "AutoplayWorldWalk";
        options.types = &fd::test::FixtureStepTypes();
        options.sceneDir = cFixtures;
        options.dataDir = data;
        state.ResumeTiming();

        fd::Result<std::unique_ptr<fd::App>> launch = fd::App::Launch(options);
        if (!launch) {
            state.SkipWithError(launch.Error().c_str());
            return;
        }
        fd::World& world = launch.Value()->GetWorld();
        fd::Autoplay bot;
        for (int frame = 0; frame < cMaxFrames && !bot.Finished(); ++frame) {
            bot.BeforeFrame(world);
            launch.Value()->Frame(cDt);
        }
        played = played && !bot.GaveUp() && bot.Finished();
        gameSeconds += world.GetTime().time;
    }
    if (!played) state.SkipWithError("the bot did not play the level to its end");
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / runs;
    // Game seconds per wall second over the timed runs: how much faster than real time it plays.
    state.counters["game_per_wall"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayWorldWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
