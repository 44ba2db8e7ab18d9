// One frame of the outdoor course while the car drives and both walkers patrol: the physics step with
// the raycast vehicle and the trigger pairs, the navigation agents, and every behaviour's frame.
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/ads/AdsSystem.h"
#include "game/tasks/DirectionCheckpoint.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DriveControls.h"

namespace fd {
namespace {

void BM_OutdoorCourseFrame(benchmark::State& state) {
    SettingsStore store;
    World world;
    world.SetTypes(GameTypes());
    world.SetStore(&store);
    InstallEngineSystems(world);
    world.AddSystem<AdsSystem>(world);
    world.SetSceneDir(FD_CONTENT_DIR "/scenes");
    if (auto err = world.LoadSceneNow("OutdoorCourse").Error(); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    const auto need = [&](const char* path) -> SceneObject& {
        SceneObject* o = world.Find(path);
        if (!o) throw std::runtime_error(std::string("OutdoorCourse has no ") + path);
        return *o;
    };
    world.Tick(1.0f / 60.0f);
    need("Canvas/InfoBox/OKButton").GetComponent<Button>()->Press();
    // Both walkers keep patrolling (no wall to stop the second), and the car circles on the open
    // street with nothing to get out at.
    need("Level00/WallVolume").SetActive(false);
    need("Level00/Destination").SetActive(false);
    need("Level00/CarEnterCheckpoint").GetComponent<DirectionCheckpoint>()->f_CarEnter();
    need("Level00/Destination").SetActive(false);
    DriveControls& pedals = *need("Canvas/DriveCanvas").GetComponent<DriveControls>();
    pedals.Throttle(40);
    pedals.Steer(100);
    for (int i = 0; i < 120; ++i) world.Tick(1.0f / 60.0f);  // under way
    for (auto _ : state) world.Tick(1.0f / 60.0f);
    // What the frames measured: a car under way and walkers on the move.
    const float carSpeed = need("Car").GetComponent<CarController>()->SpeedKmh();
    int walking = 0;
    for (NavAgent* agent : world.FindObjectsOfType<NavAgent>())
        if (glm::length(agent->Velocity()) > 0.5f) ++walking;
    state.counters["car_kmh"] = carSpeed;
    state.counters["walkers_moving"] = walking;
    if (carSpeed < 5.0f || walking < 2) state.SkipWithError("the car or a walker stood still");
}
BENCHMARK(BM_OutdoorCourseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fd
