// What skinned characters cost a frame: N characters of the test rig (17 joints) walking, half of them
// with a carrying layer kept to the chest, stepped as the game steps them; the same N with their
// animation components but no model (the sampling's share is the difference); the same N standing
// still (nothing moves, nothing is sampled); and the frame's draw list built over them (joint matrices).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/media/ClipAnimation.h"
#include "engine/media/Model.h"
#include "engine/media/ModelLibrary.h"
#include "engine/view/FrameView.h"

namespace fd {
namespace {

constexpr float cDt = 1.0f / 60.0f;

enum class Kind { Walking, NoModel, Standing };

struct Crowd {
    World world;
    Crowd(benchmark::State& state, int count, Kind kind) {
        world.SetTypes(EngineTypes());
        InstallEngineSystems(world);
        world.GetSystem<ModelLibrary>()->SetFolder(FD_CONTENT_DIR "/../tests/data/models");
        for (int i = 0; i < count; ++i) {
            SceneObject& o = world.CreateObject("Walker" + std::to_string(i));
            o.SetActive(false);
            o.GetTransform().SetPosition({static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)});
            auto& clips = o.AddComponent<ClipAnimation>();
            clips.clips = {{"Idle"}, {"Walk"}, {"Carry"}};
            clips.clip = {kind == Kind::Standing ? "Idle" : "Walk"};
            clips.masks = {{1, "Chest"}};
            if (kind != Kind::NoModel) o.AddComponent<Model>().file = {"Rig"};
            o.SetActive(true);
            clips.SetSpeed("Walk", 1.0f + 0.01f * static_cast<float>(i));  // not all in step
            if (i % 2 == 1) {
                clips.SetLayer("Carry", 1);
                clips.CrossFade("Carry", 0.2f);
            }
            if (kind == Kind::Standing) clips.SetEnabled(false);
        }
        for (int i = 0; i < 30; ++i) world.Tick(cDt);
        if (kind != Kind::NoModel && !world.FindObjectOfType<Model>()->Data())
            state.SkipWithError("the rig did not load");
    }
};

void BM_FrameWalkers(benchmark::State& state) {
    Crowd c(state, static_cast<int>(state.range(0)), Kind::Walking);
    for (auto _ : state) c.world.Tick(cDt);
    state.counters["characters"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWalkers)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FrameWalkersWithoutModels(benchmark::State& state) {
    Crowd c(state, static_cast<int>(state.range(0)), Kind::NoModel);
    for (auto _ : state) c.world.Tick(cDt);
}
BENCHMARK(BM_FrameWalkersWithoutModels)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FrameStandingStill(benchmark::State& state) {
    Crowd c(state, static_cast<int>(state.range(0)), Kind::Standing);
    for (auto _ : state) c.world.Tick(cDt);
}
BENCHMARK(BM_FrameStandingStill)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_DrawListOfWalkers(benchmark::State& state) {
    Crowd c(state, static_cast<int>(state.range(0)), Kind::Walking);
    for (auto _ : state) benchmark::DoNotOptimize(BuildFrameView(c.world, {1280, 720}).joints.size());
}
BENCHMARK(BM_DrawListOfWalkers)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
