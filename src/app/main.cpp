// The familyday program: the headless runner, and the windowed client when a window is asked for.
//
// The client's libraries (SDL2 with its sound and font libraries, OpenGL) take about half of a
// headless cold start just to load, so the familyday program is built without them, and a run that
// opens a window goes on in familyday-window beside it: the same program built with the client,
// started over with the same arguments at the point where the window would open, before anything
// has been read from or written to the data folder.
#include <string>
#include <vector>

#include "app/Program.h"
#ifdef FD_HAS_CLIENT
#include "client/ClientHost.h"
#elif defined(FD_WINDOW_PROGRAM)
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    fd::RunEnvironment env;
#ifdef FD_HAS_CLIENT
    env.openWindow = fd::client::OpenWindow;
#elif defined(FD_WINDOW_PROGRAM)
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path window =
        ec ? std::filesystem::path() : self.parent_path() / FD_WINDOW_PROGRAM;
    if (!window.empty() && ::access(window.c_str(), X_OK) == 0)
        env.openWindow = [&](const fd::CommandLine&, std::string& error) -> std::unique_ptr<fd::FrameHost> {
            std::vector<char*> windowArgs(argv, argv + argc + 1);
            std::string program = window.string();
            windowArgs[0] = program.data();
            std::cout.flush();
            ::execv(program.c_str(), windowArgs.data());
            error = "cannot start " + program + ": " + std::strerror(errno);
            return nullptr;
        };
#endif
    return fd::RunFamilyday(args, env);
}
