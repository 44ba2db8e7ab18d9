// Resolves the data directory from the command line and the XDG base-directory variables.
#include "engine/store/DataDir.h"

#include <cstdlib>

namespace fd {

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& flag) {
    if (flag && !flag->empty()) return *flag;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "familyday";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "familyday";
    return {};
}

}  // namespace fd
