// Level play: registers this subsystem's component types.
#pragma once

namespace fd {
class TypeRegistry;
void RegisterLevelTypes(TypeRegistry& r);
}  // namespace fd
