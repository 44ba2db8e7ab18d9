// Registers the stand-in packages' component types for scene files.
#pragma once

namespace fd {
class TypeRegistry;
/// Adds the packages' component types to `types`.
void RegisterPackageTypes(TypeRegistry& types);
}
