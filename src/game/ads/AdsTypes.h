// Advertising and promotion: registers this subsystem's component types and its statics' resets.
#pragma once

namespace fd {
class TypeRegistry;
void RegisterAdsTypes(TypeRegistry& r);
}  // namespace fd
