// Navigation through the engine: path queries through NavSystem on a scene of colliders like the agent
// tests' (20 x 20 m floor box, a wall box with a gap), the bake from those colliders, and 100 agents
// advancing one frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"

namespace {

constexpr int cPairsPerIteration = 500;

void Box(fd::World& world, const char* name, glm::vec3 at, glm::vec3 size) {
    fd::SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.AddComponent<fd::BoxCollider>().SetSize(size);
}

/// A world with the floor and the wall, its navmesh baked.
fd::NavSystem& MakeScene(fd::World& world) {
    fd::InstallEngineSystems(world);
    Box(world, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box(world, "Wall", {-2, 1, 0}, {16, 2, 0.4f});
    fd::NavSystem& nav = *fd::NavSystem::Of(world);
    nav.Rebuild(world);
    if (!nav.Mesh()) {
        std::fprintf(stderr, "no navmesh baked for the benchmark scene\n");
        std::abort();
    }
    return nav;
}

glm::vec3 RandomPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> coord(-9.0f, 9.0f);
    return {coord(rng), 0.0f, coord(rng)};
}

void BM_NavSystemPathQueries(benchmark::State& state) {
    fd::World world;
    fd::NavSystem& nav = MakeScene(world);
    std::mt19937 rng(7u);
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
    for (int i = 0; i < cPairsPerIteration; ++i) pairs.emplace_back(RandomPoint(rng), RandomPoint(rng));
    for (auto _ : state) {
        for (const auto& [from, to] : pairs) benchmark::DoNotOptimize(nav.FindPath(from, to));
    }
    state.SetItemsProcessed(state.iterations() * cPairsPerIteration);
}
BENCHMARK(BM_NavSystemPathQueries);

void BM_NavSystemBakeFromColliders(benchmark::State& state) {
    fd::World world;
    fd::NavSystem& nav = MakeScene(world);
    for (auto _ : state) {
        nav.Rebuild(world);
        benchmark::DoNotOptimize(nav.Mesh());
    }
}
BENCHMARK(BM_NavSystemBakeFromColliders);

/// 100 agents walking between random points; each iteration is one frame of the agents' step.
void BM_HundredAgentsOneFrame(benchmark::State& state) {
    fd::World world;
    fd::NavSystem& nav = MakeScene(world);
    std::mt19937 rng(11u);
    std::vector<fd::NavAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        fd::SceneObject& o = world.CreateObject("Walker" + std::to_string(i));
        o.GetTransform().SetPosition(RandomPoint(rng));
        agents.push_back(&o.AddComponent<fd::NavAgent>());
    }
    auto retarget = [&] {
        for (fd::NavAgent* a : agents) a->SetDestination(RandomPoint(rng));
    };
    retarget();
    int frames = 0;
    for (auto _ : state) {
        nav.FrameUpdate(world, 1.0f / 60.0f);
        if (++frames % 600 == 0) {
            state.PauseTiming();
            retarget();  // keep them walking rather than standing at their goals
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(agents.size()));
}
BENCHMARK(BM_HundredAgentsOneFrame);

}  // namespace
