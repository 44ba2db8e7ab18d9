// Level play: registers this subsystem's component types and its statics' resets.
#pragma once

namespace fd {
class TypeRegistry;
void RegisterLevelTypes(TypeRegistry& r);
}  // namespace fd
