// Registers the game's component types for scene files.
#pragma once

namespace fd {
/// Safe to call more than once; registers on the first call only.
void RegisterGameTypes();
}  // namespace fd
