// Every game component type, by subsystem.
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "game/ads/AdsTypes.h"
#include "game/characters/CharacterTypes.h"
#include "game/driving/DrivingTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/level/LevelTypes.h"
#include "game/tasks/TaskTypes.h"
#include "packages/PackageTypes.h"

namespace fd {

void RegisterGameTypes() {
    static const bool once = [] {
        RegisterEngineTypes();
        RegisterPackageTypes();
        TypeRegistry& r = TypeRegistry::Get();
        RegisterLevelTypes(r);
        RegisterTaskTypes(r);
        RegisterDrivingTypes(r);
        RegisterCharacterTypes(r);
        RegisterFrontendTypes(r);
        RegisterAdsTypes(r);
        return true;
    }();
    (void)once;
}

}  // namespace fd
