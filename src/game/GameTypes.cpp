// Every game component type, by subsystem, and the resets of the game's process-wide statics.
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/Statics.h"
#include "game/driving/TriggerScript.h"
#include "game/level/CLProgress.h"
#include "game/level/CuScene.h"
#include "game/level/GameManager.h"
#include "game/level/L1Statements.h"
#include "game/level/PlayerActive.h"
#include "game/level/SetTimer.h"
#include "packages/PackageTypes.h"

namespace fd {

void RegisterGameTypes() {
    static const bool once = [] {
        RegisterEngineTypes();
        RegisterPackageTypes();
        auto& r = TypeRegistry::Get();
        // Level play. (The controller is registered once the ad manager it calls has landed.)
        r.Register<PlayerActive>();
        r.Register<CLProgress>();
        r.Register<CLProgress1>();
        r.Register<SetTimer>();
        r.Register<CuScene>();
        r.Register<L1Statements>();
        RegisterStaticReset([] { GameManager::Instance = nullptr; });
        // Driving and outdoor activities.
        r.Register<TriggerScript>();
        r.Register<RayCastParking>();
        return true;
    }();
    (void)once;
}

}  // namespace fd
