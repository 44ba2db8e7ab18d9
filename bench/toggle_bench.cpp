// What switching one thing costs a frame: in the gameplay scene (all twenty levels loaded, level 7
// played) a step marker's active flag or a checkpoint component's enabled flag flips every frame; and
// in a generated scene of N objects one leaf object flips every frame. Compare with the frame alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/GameTypes.h"
#include "game/ads/AdsSystem.h"

namespace fd {
namespace {

constexpr float cDt = 1.0f / 60.0f;

struct MainSceneWorld {
    SettingsStore store;
    World world;
    explicit MainSceneWorld(benchmark::State& state) {
        world.SetTypes(GameTypes());
        store.SetInt("Level", 7);
        world.SetStore(&store);
        InstallEngineSystems(world);
        world.AddSystem<AdsSystem>(world);
        world.SetSceneDir(FD_CONTENT_DIR "/scenes");
        if (auto err = world.LoadSceneNow("MainScene").Error(); !err.empty()) state.SkipWithError(err.c_str());
        for (int i = 0; i < 10; ++i) world.Tick(cDt);  // the level is staged and running
    }
    SceneObject* Need(benchmark::State& state, const char* path) {
        SceneObject* o = world.Find(path);
        if (!o) state.SkipWithError((std::string("no object ") + path).c_str());
        return o;
    }
};

void BM_MainSceneFrameAlone(benchmark::State& state) {
    MainSceneWorld w(state);
    for (auto _ : state) w.world.Tick(cDt);
}
BENCHMARK(BM_MainSceneFrameAlone)->Unit(benchmark::kMicrosecond);

// The next step's marker of level 7 (a trigger box with a particle and a checkpoint) on and off.
void BM_MainSceneToggleMarkerActive(benchmark::State& state) {
    MainSceneWorld w(state);
    SceneObject* marker = w.Need(state, "Levels/Level07/Boot");
    if (!marker) return;
    for (auto _ : state) {
        marker->SetActive(!marker->ActiveSelf());
        w.world.Tick(cDt);
    }
}
BENCHMARK(BM_MainSceneToggleMarkerActive)->Unit(benchmark::kMicrosecond);

// The checkpoint component of level 7's current step, disabled and enabled again.
void BM_MainSceneToggleComponentEnabled(benchmark::State& state) {
    MainSceneWorld w(state);
    SceneObject* step = w.Need(state, "Levels/Level07/TakeBags");
    if (!step) return;
    Component* checkpoint = step->Components().back().get();
    for (auto _ : state) {
        checkpoint->SetEnabled(!checkpoint->IsEnabled());
        w.world.Tick(cDt);
    }
}
BENCHMARK(BM_MainSceneToggleComponentEnabled)->Unit(benchmark::kMicrosecond);

/// Updates nothing but itself: enough to be in the Update list.
class Ticker : public Component {
public:
    FD_COMPONENT(Ticker)
    static void Describe(TypeInfo<Ticker>&) {}
    void Update() override { ++frames; }
    long frames = 0;
};

/// N objects, ten roots of N/10 children each; with toggle, one child's active flag flips every frame.
void RunGenerated(benchmark::State& state, bool toggle) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    SceneObject* leaf = nullptr;
    for (int r = 0; r < 10; ++r) {
        SceneObject& root = world.CreateObject("Root" + std::to_string(r));
        for (int i = 0; i < n / 10 - 1; ++i) {
            SceneObject& o = world.CreateObject("Leaf", &root.GetTransform());
            o.AddComponent<Ticker>();
            if (r == 5 && i == 0) leaf = &o;
        }
    }
    world.Tick(cDt);
    world.Tick(cDt);
    for (auto _ : state) {
        if (toggle) leaf->SetActive(!leaf->ActiveSelf());
        world.Tick(cDt);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_GeneratedFrameAlone(benchmark::State& state) {
    RunGenerated(state, false);
}
void BM_GeneratedToggleOneLeaf(benchmark::State& state) {
    RunGenerated(state, true);
}
BENCHMARK(BM_GeneratedFrameAlone)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedToggleOneLeaf)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
