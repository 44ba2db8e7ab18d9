// The game's component types for scene files.
#pragma once

namespace fd {
class TypeRegistry;
/// Every type the game's scenes may name (the engine's, the packages' and the game's own): a table
/// built on first use and never changed after, for World::SetTypes.
const TypeRegistry& GameTypes();
}  // namespace fd
