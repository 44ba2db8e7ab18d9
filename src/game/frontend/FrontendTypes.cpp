// Front end: boot, menu, mode and level selection, the coin wallet.
#include "game/frontend/FrontendTypes.h"

#include "engine/core/Reflection.h"
#include "engine/core/Statics.h"

namespace fd {

void RegisterFrontendTypes(TypeRegistry& r) {
    (void)r;  // this subsystem has no component types yet
}

}  // namespace fd
