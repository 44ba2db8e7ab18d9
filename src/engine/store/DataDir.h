// Where the game keeps its files between runs (the settings store lives there).
#pragma once

#include <filesystem>
#include <optional>

namespace fd {

/// The data directory: `flag` (the --data-dir value) if given and not empty, else $XDG_DATA_HOME/familyday
/// when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/familyday. Empty when none of these
/// is set (the caller then runs with a store that has no file). Reads the environment; creates nothing.
std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& flag);

}  // namespace fd
