// Characters, cameras and props: registers this subsystem's component types.
#pragma once

namespace fd {
class TypeRegistry;
void RegisterCharacterTypes(TypeRegistry& r);
}  // namespace fd
