// Advertising and promotion: registers this subsystem's component types.
#pragma once

namespace fd {
class TypeRegistry;
void RegisterAdsTypes(TypeRegistry& r);
}  // namespace fd
