// The familyday program as a function, so tests run exactly what main runs.
#pragma once

#include <span>
#include <string>

#include "app/HeadlessRunner.h"

namespace fd {

/// Parses `args` (without the program name) and does what they ask: --help, --has-client,
/// --describe-types, or a run.
/// No windowed client is built in yet, so every run is headless (with a display, one line on `err`
/// says so). Returns the process exit code: 0, 1 (--has-client without a client) or cExitInputError.
int RunFamilyday(std::span<const std::string> args, const RunEnvironment& env = {});

/// True when a windowed client is compiled into this program.
bool HasWindowedClient();

}  // namespace fd
