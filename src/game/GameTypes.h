// Registers the game's component types for scene files, and the resets of its process-wide statics.
#pragma once

namespace fd {
/// Safe to call more than once; registers on the first call only.
void RegisterGameTypes();
}  // namespace fd
