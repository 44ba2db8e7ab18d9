// Loading the gameplay scene from its file, as a level start does (parse, build, wake), and the
// load's parts on their own: reading and parsing the file, creating and filling the objects, and
// the navmesh (collecting the level geometry, taking the baked tiles from the file, or baking them).
// What is left of the whole load after parse, build and navmesh is waking the objects (Awake, the
// physics bodies of the colliders) and putting them live.
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/store/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/ads/AdsSystem.h"

namespace fd {
namespace {

/// A world as the program makes it, with the scene folder of the content.
struct GameWorld {
    GameWorld() {
        world.SetTypes(GameTypes());
        world.SetStore(&store);
        InstallEngineSystems(world);
        world.AddSystem<AdsSystem>(world);
        world.SetSceneDir(FD_CONTENT_DIR "/scenes");
    }
    SettingsStore store;
    World world;
};

void BM_LoadMainScene(benchmark::State& state) {
    for (auto _ : state) {
        GameWorld g;
        const std::string err = g.world.LoadSceneNow("MainScene").Error();
        if (!err.empty()) state.SkipWithError(err.c_str());
        benchmark::DoNotOptimize(g.world.Roots().size());
    }
}
BENCHMARK(BM_LoadMainScene)->Unit(benchmark::kMillisecond);

void BM_MainSceneParse(benchmark::State& state) {
    GameWorld g;
    for (auto _ : state) {
        SceneBuilder builder(g.world, g.world.ScenePath("MainScene"));
        const std::string err = builder.Parse().Error();
        if (!err.empty()) state.SkipWithError(err.c_str());
    }
}
BENCHMARK(BM_MainSceneParse)->Unit(benchmark::kMillisecond);

// Parse, then every object created and every field filled; the builder frees them unwoken.
void BM_MainSceneParseAndBuild(benchmark::State& state) {
    GameWorld g;
    for (auto _ : state) {
        SceneBuilder builder(g.world, g.world.ScenePath("MainScene"));
        std::string err = builder.Parse().Error();
        if (err.empty() && builder.Step(1 << 30) && !builder.Error().empty()) err = builder.Error();
        if (!err.empty()) state.SkipWithError(err.c_str());
    }
}
BENCHMARK(BM_MainSceneParseAndBuild)->Unit(benchmark::kMillisecond);

void BM_MainSceneNavGeometry(benchmark::State& state) {
    GameWorld g;
    if (auto err = g.world.LoadSceneNow("MainScene").Error(); !err.empty()) state.SkipWithError(err.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(NavSystem::CollectGeometry(g.world));
}
BENCHMARK(BM_MainSceneNavGeometry)->Unit(benchmark::kMillisecond);

// What a load does for the navmesh: collect the geometry, read the tile file, take its tiles.
void BM_MainSceneNavmeshFromFile(benchmark::State& state) {
    GameWorld g;
    if (auto err = g.world.LoadSceneNow("MainScene").Error(); !err.empty()) state.SkipWithError(err.c_str());
    NavSystem* nav = NavSystem::Of(g.world);
    if (!nav) return state.SkipWithError("no navigation");
    for (auto _ : state) nav->SceneLoaded(g.world);
    state.counters["tiles from file"] = nav->TilesFromFile();
}
BENCHMARK(BM_MainSceneNavmeshFromFile)->Unit(benchmark::kMillisecond);

// The same navmesh baked from the geometry, as a load without the file (or with a stale one) does.
void BM_MainSceneNavmeshBake(benchmark::State& state) {
    GameWorld g;
    if (auto err = g.world.LoadSceneNow("MainScene").Error(); !err.empty()) state.SkipWithError(err.c_str());
    const NavGeometry geometry = NavSystem::CollectGeometry(g.world);
    const NavSystem* nav = NavSystem::Of(g.world);
    if (!nav) return state.SkipWithError("no navigation");
    const NavBuildSettings settings = nav->Settings();
    for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build(geometry, settings));
}
BENCHMARK(BM_MainSceneNavmeshBake)->Unit(benchmark::kMillisecond);

void BM_MainSceneFrame(benchmark::State& state) {
    GameWorld g;
    g.store.SetInt("Level", 7);
    if (auto err = g.world.LoadSceneNow("MainScene").Error(); !err.empty()) state.SkipWithError(err.c_str());
    for (auto _ : state) g.world.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
