// Physics cost: one fixed step with trigger event processing (1k / 10k static box triggers, 100 moving
// capsules crossing them), one character sweep move on a small level, and the engine's physics step
// over a scene of static collider components that nothing moves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr float cDt = 0.02f;
constexpr int cMovers = 100;

struct TriggerField {
    fd::PhysicsWorld world;
    std::vector<fd::BodyId> movers;
    std::vector<glm::vec3> bases;
    int side = 0;
    float phase = 0.0f;

    explicit TriggerField(int triggers) {
        // A square grid of 1 m trigger boxes, 2 m apart, on a floor.
        side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(triggers))));
        fd::BodyDesc floor;
        floor.shape = fd::ShapeDesc::Box({side * 1.0f + 5.0f, 0.5f, side * 1.0f + 5.0f});
        floor.position = {side * 1.0f, -0.5f, side * 1.0f};
        world.CreateBody(floor).Value();
        for (int i = 0; i < triggers; ++i) {
            fd::BodyDesc t;
            t.shape = fd::ShapeDesc::Box({0.5f, 0.5f, 0.5f});
            t.trigger = true;
            t.position = {2.0f * static_cast<float>(i % side), 0.5f, 2.0f * static_cast<float>(i / side)};
            world.CreateBody(t).Value();
        }
        // Movers spread over the grid; each walks back and forth across one row of triggers.
        for (int i = 0; i < cMovers; ++i) {
            fd::BodyDesc c;
            c.shape = fd::ShapeDesc::Capsule(0.4f, 1.8f, {0.0f, 0.9f, 0.0f});
            c.kind = fd::BodyKind::Kinematic;
            c.mover = true;
            float fx = static_cast<float>((i * 37) % side);
            float fz = static_cast<float>((i * 53) % side);
            c.position = {2.0f * fx, 0.0f, 2.0f * fz};
            movers.push_back(world.CreateBody(c).Value());
            bases.push_back(c.position);
        }
    }

    void MoveAll() {
        phase += cDt;
        float offset = 3.0f * std::sin(phase);
        for (int i = 0; i < cMovers; ++i) {
            world.SetPose(movers[i],
                          fd::Pose{bases[i] + glm::vec3(offset, 0.0f, 0.0f), {1.0f, 0.0f, 0.0f, 0.0f}});
        }
    }
};

void BM_TriggerStep_100MovingCapsules(benchmark::State& state) {
    TriggerField field(static_cast<int>(state.range(0)));
    // Warm up so the broadphase has settled its static tree.
    for (int i = 0; i < 50; ++i) {
        field.MoveAll();
        field.world.Step(cDt);
    }
    std::size_t events = 0;
    for (auto _ : state) {
        field.MoveAll();
        events += field.world.Step(cDt).size();
    }
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
    state.counters["triggers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TriggerStep_100MovingCapsules)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CharacterSweep_OneMove(benchmark::State& state) {
    fd::PhysicsWorld world;
    fd::BodyDesc floor;
    floor.shape = fd::ShapeDesc::Box({30.0f, 0.5f, 30.0f});
    floor.position = {0.0f, -0.5f, 0.0f};
    world.CreateBody(floor).Value();
    // A ring of walls and steps around the walking circle, so moves slide, step and stand.
    for (int i = 0; i < 24; ++i) {
        float a = static_cast<float>(i) * 6.2831853f / 24.0f;
        fd::BodyDesc wall;
        float h = (i % 3 == 0) ? 0.25f : 1.5f;
        wall.shape = fd::ShapeDesc::Box({0.5f, h, 0.5f});
        wall.position = {5.2f * std::cos(a), h, 5.2f * std::sin(a)};
        world.CreateBody(wall).Value();
    }
    fd::BodyDesc c;
    c.shape = fd::ShapeDesc::Capsule(0.4f, 1.8f, {0.0f, 0.9f, 0.0f});
    c.kind = fd::BodyKind::Kinematic;
    c.mover = true;
    c.position = {4.5f, 0.0f, 0.0f};
    fd::BodyId id = world.CreateBody(c).Value();
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.02f;
        // 5 m/s at 60 frames a second, heading around and outward into the ring, with a gravity push.
        glm::vec3 delta(-std::sin(angle) * 0.083f + std::cos(angle) * 0.01f, -0.003f,
                        std::cos(angle) * 0.083f + std::sin(angle) * 0.01f);
        auto r = world.MoveCharacter(id, delta, 0.3f, 45.0f, 0.01f);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CharacterSweep_OneMove)->Unit(benchmark::kMicrosecond);

void BM_PhysicsSystemStep_StaticColliders(benchmark::State& state) {
    // A row of static box triggers 3 m apart, each on an object of its own, and nothing that moves: what
    // the step costs for colliders that only need watching.
    fd::World world;
    fd::InstallEngineSystems(world);
    for (int i = 0; i < state.range(0); ++i) {
        fd::SceneObject& o = world.CreateObject("Box");
        o.SetActive(false);
        o.GetTransform().SetPosition({3.0f * static_cast<float>(i), 0.0f, 0.0f});
        auto& box = o.AddComponent<fd::BoxCollider>();
        box.SetSize({2.0f, 2.0f, 2.0f});
        box.SetTrigger(true);
        o.SetActive(true);
    }
    fd::PhysicsSystem& physics = *fd::PhysicsSystem::Of(world);
    for (int i = 0; i < 10; ++i) physics.PhysicsStep(world, cDt);
    for (auto _ : state) physics.PhysicsStep(world, cDt);
    state.counters["colliders"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PhysicsSystemStep_StaticColliders)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
