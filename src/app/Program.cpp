// Program entry: flags first, then the client or the headless runner.
#include "app/Program.h"

#include <cstdlib>

#include "engine/core/Reflection.h"
#include "game/GameTypes.h"

namespace fd {

namespace {
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
}  // namespace

bool HasWindowedClient() {
    return false;
}

int RunFamilyday(std::span<const std::string> args, const RunEnvironment& env) {
    const CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        *env.err << "familyday: " << parsed.error << '\n';
        return cExitInputError;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        *env.out << UsageText();
        return cExitOk;
    }
    if (options.hasClient) return HasWindowedClient() ? 0 : 1;
    if (options.describeTypes) {
        RegisterGameTypes();
        *env.out << TypeRegistry::Get().Table().dump(1) << '\n';
        return cExitOk;
    }
    if (!options.headless && HasDisplay() && !HasWindowedClient())
        *env.err << "familyday: no windowed client in this build; running headless\n";
    return RunHeadless(options, env);
}

}  // namespace fd
