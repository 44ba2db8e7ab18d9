// What timing World::Tick's steps costs: the gameplay scene's frame with no profiler on (the hook is
// one test of a null pointer a step), with one keeping the overlay's frames, and with one writing a
// --profile file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/App.h"
#include "app/FrameProfiler.h"

namespace {

namespace fs = std::filesystem;

enum class Timing { Off, History, File };

void BM_LevelFrame(benchmark::State& state) {
    const auto timing = static_cast<Timing>(state.range(0));
    const fs::path dir = fs::temp_directory_path() / ("fd_profile_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fd::FrameProfiler profiler;
    if (timing == Timing::History) profiler.KeepHistory(180);
    if (timing == Timing::File && !profiler.OpenFile(dir / "profile.json")) std::abort();
    fd::AppOptions options;
    options.firstScene = "MainScene";
    options.dataDir = dir / "data";
    options.settings = {{"Level", 0}};
    if (timing != Timing::Off) options.profiler = &profiler;
    fd::Result<std::unique_ptr<fd::App>> launch = fd::App::Launch(options);
    if (!launch) {
        std::fprintf(stderr, "%s\n", launch.Error().c_str());
        std::abort();
    }
    std::unique_ptr<fd::App> app = std::move(launch.Value());
    for (auto _ : state) app->Frame(1.0f / 60.0f);
    app.reset();
    profiler.Finish();
    fs::remove_all(dir);
}
BENCHMARK(BM_LevelFrame)
    ->ArgName("timing")
    ->Arg(static_cast<int>(Timing::Off))
    ->Arg(static_cast<int>(Timing::History))
    ->Arg(static_cast<int>(Timing::File))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
