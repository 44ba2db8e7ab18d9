// The familyday program: the windowed client, or the headless runner without a display.
#include <string>
#include <vector>

#include "app/Program.h"
#ifdef FD_WINDOW_MODULE
#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <system_error>
#endif

namespace {

#ifdef FD_WINDOW_MODULE
// The window's code and its libraries (SDL2, OpenGL, fonts, sound: some eighty shared objects) live in
// a module beside the program, loaded the first time a window opens, so a headless run starts without
// them. The module takes the engine and the game from this program.
fd::Result<std::unique_ptr<fd::FrameHost>> OpenWindowFromModule(const fd::CommandLine& options) {
    // The module, once loaded, is the process's (dlopen), and so is the function found in it.
    static fd::OpenWindowFunction* open = nullptr;
    if (!open) {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) {
            return fd::Fail("cannot find the program's own folder (/proc/self/exe: " + ec.message() + ")");
        }
        const std::filesystem::path module = self.parent_path() / FD_WINDOW_MODULE;
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            return fd::Fail("cannot load the window module " + module.string() + ": " + (why ? why : "unknown error"));
        }
        using Entry = fd::OpenWindowFunction* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, "fd_window_module_open"));
        if (!entry) {
            return fd::Fail("the window module " + module.string() + " has no entry point");
        }
        open = entry();
    }
    return open(options);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    fd::RunEnvironment env;
#ifdef FD_WINDOW_MODULE
    env.openWindow = OpenWindowFromModule;
#endif
    return fd::RunFamilyday(args, env);
}
