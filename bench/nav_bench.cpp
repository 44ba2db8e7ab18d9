// Navmesh cost on a level like the nav tests' (20 x 20 m floor, a wall with a gap, a platform):
// the bake, batches of seeded random path queries, and one agent's per-frame step; and the bake and
// a long path of a world-sized floor (600 x 400 m in tiles), and the bake of the day's own world.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include "app/App.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMotion.h"
#include "engine/nav/NavSystem.h"

namespace {

// Times navmesh baking, path queries and agent stepping with Google Benchmark. The geometry makers
// feed NavMesh::Build, and the benchmarks that query or walk a mesh bake it once before their
// timed loop, so bake time stays out of their figures. Inputs are fixed or seeded, which keeps
// runs comparable. Setup that cannot produce a mesh aborts the process, while the two larger bake
// benchmarks report a failed build through SkipWithError and return.
constexpr int cPairsPerIteration = 500;

fd::NavGeometry MakeLevel() {
    fd::NavGeometry g;
    g.AddQuad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
    // The wall spans x from -10 to 6 on a floor that ends at x = 10, so the only opening between
    // the two halves is 4 m wide on the +x side.
    g.AddBox({-10, 0, -0.25f}, {6, 2, 0.25f});
    g.AddBox({-9, 0, 6}, {-6, 1, 9});
    return g;
}

// Turns a failed bake into a message and an abort, so callers can hold the mesh as a plain const
// value.
fd::NavMesh BuildOrDie(const fd::NavGeometry& geometry) {
    fd::Result<fd::NavBuild> built = fd::NavMesh::Build(geometry);
    if (!built.Ok()) {
        std::fprintf(stderr, "%s\n", built.Error().c_str());
        std::abort();
    }
    // The mesh is a member of the result, not a local variable, so the return would not move it
    // without std::move.
    return std::move(built->mesh);
}

std::vector<std::pair<glm::vec3, glm::vec3>> RandomPairs(int count) {
    // The fixed seed gives the same pairs on each run. The distribution's algorithm is left to the
    // standard library, so compare figures from builds that use the same one.
    std::mt19937 rng(20240611u);
    // Stays 0.5 m inside the floor's edges. Points are not tested against the wall or the
    // platform, so some can fall within their footprints.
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
        fd::Result<fd::NavBuild> built = fd::NavMesh::Build(geometry);
        benchmark::DoNotOptimize(built->mesh);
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
    // One item is one path query, so the reported rate is queries per second, not batches.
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
            // Runs on the first pass, when no path is set yet, and again after each arrival.
            // Position and velocity are both reset so every lap starts alike.
            state.PauseTiming();
            motion.position = {-5, 0, -5};
            motion.velocity = glm::vec3(0.0f);
            // Start and goal face each other across the wall at x = -5, so the route has to detour
            // through the gap beyond x = 6.
            motion.SetDestination(mesh, {-5, 0, 5});
            state.ResumeTiming();
        }
        motion.Advance(mesh, 1.0f / 60.0f);
        benchmark::DoNotOptimize(motion.position);
    }
}
BENCHMARK(BM_NavMotionAdvance);

// A 600 x 400 m ground with a few hundred seeded boxes standing on it (furniture, shelves, walls).
fd::NavGeometry MakeWorld() {
    fd::NavGeometry g;
    // The ground is a 1 m thick slab whose top lies at y = 0, where the boxes stand.
    g.AddBox({-300, -1, -200}, {300, 0, 200});
    std::mt19937 rng(20261223u);
    // Centres reach at most 290 and 190, and half a side at most 3, so boxes end by 293 and 193,
    // inside the ground's edges at 300 and 200.
    std::uniform_real_distribution<float> x(-290.0f, 290.0f), z(-190.0f, 190.0f), side(0.5f, 6.0f);
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 at{x(rng), 0.0f, z(rng)};
        const glm::vec3 half{side(rng) * 0.5f, 1.0f, side(rng) * 0.5f};
        g.AddBox(at - glm::vec3{half.x, 0, half.z}, at + glm::vec3{half.x, 2.0f, half.z});
    }
    return g;
}

void BM_NavMeshBuildWorld(benchmark::State& state) {
    const fd::NavGeometry geometry = MakeWorld();
    fd::NavBuildSettings settings;
    settings.tileSize = static_cast<int>(state.range(0));
    int tiles = 0;
    for (auto _ : state) {
        fd::Result<fd::NavBuild> built = fd::NavMesh::Build(geometry, settings);
        if (!built.Ok()) {
            state.SkipWithError(built.Error().c_str());
            return;
        }
        // Geometry and settings are the same in each iteration, so the last count stands for them
        // all.
        tiles = built->mesh.TileCount();
        benchmark::DoNotOptimize(built->mesh);
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_NavMeshBuildWorld)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_NavMeshFindPathAcrossWorld(benchmark::State& state) {
    fd::NavBuildSettings settings;
    // The lambda is called at once so that the mesh can be const although its build has to be
    // checked first.
    const fd::NavMesh mesh = [&] {
        fd::Result<fd::NavBuild> built = fd::NavMesh::Build(MakeWorld(), settings);
        if (!built.Ok()) {
            std::fprintf(stderr, "%s\n", built.Error().c_str());
            std::abort();
        }
        return std::move(built->mesh);
    }();
    for (auto _ : state) {
        // Runs corner to corner. Both ends lie 2 m beyond the farthest reach of a box (293, 193),
        // so neither can be covered.
        fd::NavPath path = mesh.FindPath({-295, 0, -195}, {295, 0, 195});
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_NavMeshFindPathAcrossWorld)->Unit(benchmark::kMicrosecond);

// The day's own world as the game bakes it: the static colliders of the WorldTest scene.
void BM_NavMeshBuildDayWorld(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "fd_nav_bench";
    fd::AppOptions options;
    options.firstScene = "WorldTest";
    options.dataDir = data;
    fd::Result<std::unique_ptr<fd::App>> launch = fd::App::Launch(options);
    if (!launch) {
        state.SkipWithError(launch.Error().c_str());
        return;
    }
    // Launching the app and collecting the colliders happen once, before the loop, so only the
    // bake is timed.
    const fd::NavGeometry geometry = fd::NavSystem::CollectGeometry(launch.Value()->GetWorld());
    int tiles = 0;
    for (auto _ : state) {
        fd::Result<fd::NavBuild> built = fd::NavMesh::Build(geometry);
        if (!built.Ok()) {
            state.SkipWithError(built.Error().c_str());
            return;
        }
        tiles = built->mesh.TileCount();
        benchmark::DoNotOptimize(built->mesh);
    }
    state.counters["tiles"] = tiles;
    // Three indices make one triangle.
    state.counters["triangles"] = static_cast<double>(geometry.indices.size() / 3);
}
BENCHMARK(BM_NavMeshBuildDayWorld)->Unit(benchmark::kMillisecond);

}  // namespace
