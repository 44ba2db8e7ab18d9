// Registers the engine's own component types for scene files.
#pragma once

namespace fd {
class World;
void RegisterEngineTypes();
/// Adds the engine's systems (physics, navigation) to a world; the program and game tests call it.
void InstallEngineSystems(World& world);
}  // namespace fd
