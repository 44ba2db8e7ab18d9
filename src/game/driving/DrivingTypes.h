// Driving and outdoor activities: registers this subsystem's component types.
#pragma once

namespace fd {
class TypeRegistry;
void RegisterDrivingTypes(TypeRegistry& r);
}  // namespace fd
