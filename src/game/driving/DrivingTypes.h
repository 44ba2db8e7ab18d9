// Driving and outdoor activities: registers this subsystem's component types and its statics' resets.
#pragma once

namespace fd {
class TypeRegistry;
void RegisterDrivingTypes(TypeRegistry& r);
}  // namespace fd
