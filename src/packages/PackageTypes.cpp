// The stand-in packages' scene-file types.
#include "packages/PackageTypes.h"

#include "engine/core/Reflection.h"

namespace fd {

void RegisterPackageTypes() {}

}  // namespace fd
