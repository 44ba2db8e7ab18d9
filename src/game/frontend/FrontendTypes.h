// Front end: boot, menu, mode and level selection, the coin wallet: registers this subsystem's component
// types.
#pragma once

namespace fd {
class TypeRegistry;
void RegisterFrontendTypes(TypeRegistry& r);
}  // namespace fd
