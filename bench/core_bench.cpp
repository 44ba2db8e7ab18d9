// Engine core cost: one frame against component count, scheduled runs by name, and loading a scene
// file of about a thousand objects.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/World.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

/// The least a behaviour can do per frame; also the target of scheduled runs.
class Counter : public fd::Component {
public:
    FD_COMPONENT(Counter)
    static void Describe(fd::TypeInfo<Counter>& t) { FD_OP(t, Bump); }
    void Update() override { ++frames; }
    // Called by name: Describe registers it, and BM_ScheduledRuns passes "Bump" to Schedule.
    // Renaming it means changing that string too.
    void Bump() { ++bumps; }
    long frames = 0;
    // Summed by BM_ScheduledRuns to check that no run was lost or doubled.
    long bumps = 0;
};

// BM_TickComponents divides its component count by this, so 1000 components make 100 objects. Its
// counts must be multiples of it, or fewer components would tick than are reported.
constexpr int cComponentsPerObject = 10;
constexpr float cDt = 1.0f / 60.0f;

void BM_TickComponents(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    fd::World world;
    for (int i = 0; i < count / cComponentsPerObject; ++i) {
        fd::SceneObject& o = world.CreateObject("Object" + std::to_string(i));
        for (int c = 0; c < cComponentsPerObject; ++c) o.AddComponent<Counter>();
    }
    world.Tick(cDt);  // every component starts in the first frame
    for (auto _ : state) world.Tick(cDt);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TickComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// 100k runs scheduled by name over one second of game time, then the frames that run them all.
void BM_ScheduledRuns(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    long ran = 0;
    for (auto _ : state) {
        // Building the world and its first tick stay off the clock; only scheduling and the frames
        // that carry out the runs are timed.
        state.PauseTiming();
        auto world = std::make_unique<fd::World>();
        std::vector<Counter*> counters;
        for (int i = 0; i < 100; ++i) counters.push_back(&world->CreateObject("C").AddComponent<Counter>());
        world->Tick(cDt);
        state.ResumeTiming();
        // Runs go round the 100 counters in turn, so 100000 give each 1000. Delays repeat from 0
        // to 59/60 of a second, which spreads the runs over the frames.
        for (int i = 0; i < count; ++i)
            counters[static_cast<size_t>(i) % counters.size()]->Schedule("Bump",
                                                                         static_cast<float>(i % 60) / 60.0f);
        // 61 frames cover about 1.017 s, past the longest delay of about 0.983 s, so every run
        // falls due within the loop.
        for (int f = 0; f < 61; ++f) world->Tick(cDt);
        state.PauseTiming();
        // The counters belong to the world, so they are read before it is destroyed. Its
        // destruction isn't timed either.
        for (Counter* c : counters) ran += c->bumps;
        world.reset();
        state.ResumeTiming();
    }
    // A mismatch aborts the program, since a time per run would mean nothing if the number of runs
    // were wrong.
    if (ran != static_cast<long>(count) * state.iterations()) {
        std::fprintf(stderr, "scheduled runs: %ld of %ld ran\n", ran,
                     static_cast<long>(count) * state.iterations());
        std::abort();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ScheduledRuns)->Arg(100000)->Unit(benchmark::kMillisecond);

/// 100 roots with 9 children each: labels, layouts and buttons, as a menu-heavy scene has.
fs::path WriteGeneratedScene() {
    const fs::path dir = fs::temp_directory_path() / ("fd_core_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    nlohmann::json roots = nlohmann::json::array();
    for (int r = 0; r < 100; ++r) {
        nlohmann::json children = nlohmann::json::array();
        for (int c = 0; c < 9; ++c) {
            // Each child gets its own place and turn: Item3 of Panel7 sits at (3, 0, 7), turned by
            // 30 about y.
            children.push_back({{"name", "Item" + std::to_string(c)},
                                {"transform", {{"position", {c, 0, r}}, {"rotation", {0, 10 * c, 0}}}},
                                {"components",
                                 {{{"type", "TextLabel"}, {"text", "Item " + std::to_string(c)}},
                                  {{"type", "RectLayout"}},
                                  {{"type", "Button"}}}}});
        }
        roots.push_back({{"id", "root" + std::to_string(r)},
                         {"name", "Panel" + std::to_string(r)},
                         {"components", {{{"type", "Canvas"}}}},
                         {"children", children}});
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything loads it. The name must match the "Generated" that BM_LoadGeneratedScene
    // asks for.
    std::ofstream(dir / "Generated.scene.json") << nlohmann::json{{"objects", roots}}.dump(1);
    return dir;
}

void BM_LoadGeneratedScene(benchmark::State& state) {
    const fs::path dir = WriteGeneratedScene();
    for (auto _ : state) {
        // A new world each time, so no load finds objects of the one before. Its setup and
        // destruction are part of the measured time.
        fd::World world;
        world.SetTypes(fd::GameTypes());
        world.SetSceneDir(dir);
        // An empty error text means the scene loaded. Anything else ends the program rather than
        // timing a failed load.
        if (auto err = world.LoadSceneNow("Generated").Error(); !err.empty()) {
            std::fprintf(stderr, "%s\n", err.c_str());
            std::abort();
        }
        benchmark::DoNotOptimize(world.Roots().size());
    }
    fs::remove_all(dir);
    // 100 roots and their 900 children make 1000 objects a load. Change this along with the loops
    // in WriteGeneratedScene.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadGeneratedScene)->Unit(benchmark::kMillisecond);

}  // namespace
