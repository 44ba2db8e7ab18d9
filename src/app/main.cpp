// The familyday program: the windowed client, or the headless runner without a display.
#include <string>
#include <vector>

#include "app/Program.h"
#ifdef FD_HAS_CLIENT
#include "client/ClientHost.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    fd::RunEnvironment env;
#ifdef FD_HAS_CLIENT
    env.openWindow = fd::client::OpenWindow;
#endif
    return fd::RunFamilyday(args, env);
}
