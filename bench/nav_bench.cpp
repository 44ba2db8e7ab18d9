// Navmesh cost on a level like the nav tests' (20 x 20 m floor, a wall with a gap, a platform):
// the bake, batches of seeded random path queries, and one agent's per-frame step.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMotion.h"

namespace {

constexpr int cPairsPerIteration = 500;

fd::NavGeometry MakeLevel() {
    fd::NavGeometry g;
    g.AddQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
    g.AddBox({-10, 0, -0.25f}, {6, 2, 0.25f});
    g.AddBox({-9, 0, 6}, {-6, 1, 9});
    return g;
}

fd::NavMesh BuildOrDie(const fd::NavGeometry& geometry) {
    fd::NavBuildResult built = fd::NavMesh::Build(geometry);
    if (!built.Ok()) {
        std::fprintf(stderr, "%s\n", built.error.c_str());
        std::abort();
    }
    return std::move(*built.mesh);
}

std::vector<std::pair<glm::vec3, glm::vec3>> RandomPairs(int count) {
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> coord(-9.5f, 9.5f);
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
    pairs.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        pairs.emplace_back(glm::vec3{coord(rng), 0.0f, coord(rng)}, glm::vec3{coord(rng), 0.0f, coord(rng)});
    return pairs;
}

void BM_NavMeshBuild(benchmark::State& state) {
    const fd::NavGeometry geometry = MakeLevel();
    for (auto _ : state) {
        fd::NavBuildResult built = fd::NavMesh::Build(geometry);
        benchmark::DoNotOptimize(built.mesh);
    }
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavMeshFindPath(benchmark::State& state) {
    const fd::NavMesh mesh = BuildOrDie(MakeLevel());
    const auto pairs = RandomPairs(cPairsPerIteration);
    std::size_t corners = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : pairs) {
            fd::NavPath path = mesh.FindPath(from, to);
            corners += path.corners.size();
            benchmark::DoNotOptimize(path);
        }
    }
    state.SetItemsProcessed(state.iterations() * cPairsPerIteration);
    state.counters["corners/path"] =
        static_cast<double>(corners) / static_cast<double>(state.iterations() * cPairsPerIteration);
}
BENCHMARK(BM_NavMeshFindPath)->Unit(benchmark::kMicrosecond);

void BM_NavMotionAdvance(benchmark::State& state) {
    const fd::NavMesh mesh = BuildOrDie(MakeLevel());
    fd::NavMotion motion;
    for (auto _ : state) {
        // Re-targeting is kept out of the timing: this measures the per-frame step only.
        if (motion.arrived || !motion.hasPath) {
            state.PauseTiming();
            motion.position = {-5, 0, -5};
            motion.velocity = glm::vec3(0.0f);
            motion.SetDestination(mesh, {-5, 0, 5});
            state.ResumeTiming();
        }
        motion.Advance(mesh, 1.0f / 60.0f);
        benchmark::DoNotOptimize(motion.position);
    }
}
BENCHMARK(BM_NavMotionAdvance);

}  // namespace
