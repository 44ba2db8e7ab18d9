// Registers the engine's own component types for scene files.
#pragma once

namespace fd {
class TypeRegistry;
class World;
/// Adds the engine's own component types to `types`.
void RegisterEngineTypes(TypeRegistry& types);
/// The engine's types alone: a table built on first use and never changed after.
const TypeRegistry& EngineTypes();
/// Adds the engine's systems (physics, navigation) to a world; the program and game tests call it.
void InstallEngineSystems(World& world);
}  // namespace fd
