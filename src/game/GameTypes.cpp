// Every game component type, by subsystem, and the resets of the game's process-wide statics.
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "packages/PackageTypes.h"

namespace fd {

void RegisterGameTypes() {
    static const bool once = [] {
        RegisterEngineTypes();
        RegisterPackageTypes();
        return true;
    }();
    (void)once;
}

}  // namespace fd
