// Scratch folders and property failures for the fuzz targets.
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace fd::fuzz {

namespace {
// Keeps one folder per name for the life of the process: ScratchDir makes it on the first request
// and returns the stored path on later ones. WriteBytes reports a failed write through Broken,
// which aborts. An abort skips the exit handler, so the folders then stay on disk.
std::map<std::string, std::filesystem::path>& Folders() {
    static std::map<std::string, std::filesystem::path> folders;
    return folders;
}
}  // namespace

const std::filesystem::path& ScratchDir(const std::string& name) {
    auto& folders = Folders();
    auto found = folders.find(name);
    if (found != folders.end()) return found->second;
    const auto dir =
        std::filesystem::temp_directory_path() / ("fd_fuzz_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Only the first folder registers the handler. Folders() has already built the map by now, so
    // the handler runs before the map is destroyed.
    if (folders.empty())
        std::atexit([] {
            std::error_code ignored;
            for (const auto& [_, d] : Folders()) std::filesystem::remove_all(d, ignored);
        });
    // Later insertions don't move map nodes, so callers may keep the reference.
    return folders.emplace(name, dir).first->second;
}

void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) Broken("cannot write the fuzz input to " + file.string());
}

void Broken(std::string_view what) {
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void ForgetDataDirectory() {
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
}

}  // namespace fd::fuzz
