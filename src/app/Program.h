// The familyday program as a function, so tests run exactly what main runs.
#pragma once

#include <span>
#include <string>

#include "app/HeadlessRunner.h"

namespace fd {

/// Parses `args` (without the program name) and does what they ask: --help, --has-client,
/// --describe-types, or a run. A run is windowed when there is a display, the program has a client
/// (`env.openWindow`) and --headless is not given, or when --screenshot asks for a picture; otherwise
/// headless (with a display but no client, one line on `err` says so). Returns the process exit code:
/// 0, 1 (--has-client without a client), cExitInputError for a bad flag, or a run's code (RunHeadless).
int RunFamilyday(std::span<const std::string> args, const RunEnvironment& env = {});

/// True when `env` can open a window: the program was built with the client.
bool HasWindowedClient(const RunEnvironment& env);

}  // namespace fd
