// Loading the gameplay scene from its file, as a level start does (parse, build, wake).
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/ads/AdsSystem.h"

namespace fd {
namespace {

void BM_LoadMainScene(benchmark::State& state) {
    RegisterGameTypes();
    for (auto _ : state) {
        SettingsStore store;
        World world;
        world.SetStore(&store);
        InstallEngineSystems(world);
        world.AddSystem<AdsSystem>(world);
        world.SetSceneDir(FD_CONTENT_DIR "/scenes");
        const std::string err = world.LoadSceneNow("MainScene");
        if (!err.empty()) state.SkipWithError(err.c_str());
        benchmark::DoNotOptimize(world.Roots().size());
    }
}
BENCHMARK(BM_LoadMainScene)->Unit(benchmark::kMillisecond);

void BM_MainSceneFrame(benchmark::State& state) {
    RegisterGameTypes();
    SettingsStore store;
    store.SetInt("Level", 7);
    World world;
    world.SetStore(&store);
    InstallEngineSystems(world);
    world.AddSystem<AdsSystem>(world);
    world.SetSceneDir(FD_CONTENT_DIR "/scenes");
    if (auto err = world.LoadSceneNow("MainScene"); !err.empty()) state.SkipWithError(err.c_str());
    for (auto _ : state) world.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
