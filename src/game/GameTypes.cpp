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

// Builds the registry once, on the first call, by passing it through the engine's, the packages'
// and the game's registration functions in turn; later calls return the same object.
const TypeRegistry& GameTypes() {
    // The lambda fills a local registry so that the static itself can be const.
    static const TypeRegistry types = [] {
        TypeRegistry r;
        RegisterEngineTypes(r);
        RegisterPackageTypes(r);
        RegisterLevelTypes(r);
        RegisterTaskTypes(r);
        RegisterDrivingTypes(r);
        RegisterCharacterTypes(r);
        RegisterFrontendTypes(r);
        RegisterAdsTypes(r);
        return r;
    }();
    return types;
}

}  // namespace fd
