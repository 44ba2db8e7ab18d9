// Registers the stand-in packages' component types for scene files.
#pragma once

namespace fd {
void RegisterPackageTypes();
}
