// Process-wide statics of the game (instances, counters) register a reset that runs at each app launch.
#pragma once

#include <functional>

namespace fd {

/// Registers `reset`, run by ResetStatics(). Call once per static, at type registration.
void RegisterStaticReset(std::function<void()> reset);
/// Runs every registered reset (a new App does this, so one process can launch the game many times).
void ResetStatics();

}  // namespace fd
