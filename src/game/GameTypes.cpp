// Every game component type, by subsystem.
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
