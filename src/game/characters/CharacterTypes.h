// Characters, cameras and props: registers this subsystem's component types and its statics' resets.
#pragma once

namespace fd {
class TypeRegistry;
void RegisterCharacterTypes(TypeRegistry& r);
}  // namespace fd
