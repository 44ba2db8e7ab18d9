// Program entry: flags first, then the client or the headless runner.
#include "app/Program.h"

#include <cstdlib>

#include "engine/core/Reflection.h"
#include "game/GameTypes.h"

namespace fd {

namespace {
// Turns the arguments into one action and its exit code. The flags are tested in a fixed order and
// the first that applies returns, so a run starts only when none of the informational flags was
// given. HasDisplay looks only at the environment, where a variable that is set but empty counts
// as no display.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
}  // namespace

bool HasWindowedClient(const RunEnvironment& env) {
    // An empty std::function converts to false.
    return static_cast<bool>(env.openWindow);
}

int RunFamilyday(std::span<const std::string> args, const RunEnvironment& env) {
    const Result<CommandLine> parsed = ParseCommandLine(args);
    if (!parsed) {
        *env.err << "familyday: " << parsed.Error() << '\n';
        return cExitInputError;
    }
    const CommandLine& options = parsed.Value();
    if (options.help) {
        *env.out << UsageText();
        return cExitOk;
    }
    // The exit code alone is the answer; nothing is printed.
    if (options.hasClient) return HasWindowedClient(env) ? 0 : 1;
    if (options.describeTypes) {
        *env.out << GameTypes().Table().dump(1) << '\n';
        return cExitOk;
    }
    // Tested ahead of the headless choice below, so a screenshot goes to RunWindowed or fails
    // here, before any run begins.
    if (options.screenshot) {
        if (!HasWindowedClient(env)) {
            *env.err << "familyday: --screenshot needs the windowed client, and this build has none\n";
            return cExitInputError;
        }
        if (!HasDisplay()) {
            *env.err << "familyday: --screenshot needs a display (DISPLAY is not set; try xvfb-run)\n";
            return cExitInputError;
        }
        return RunWindowed(options, env);
    }
    if (!options.headless && HasDisplay()) {
        if (HasWindowedClient(env)) return RunWindowed(options, env);
        *env.err << "familyday: no windowed client in this build; running headless\n";
    }
    return RunHeadless(options, env);
}

}  // namespace fd
