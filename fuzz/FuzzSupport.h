// What every fuzz target shares: a scratch folder of its own process, and a property check that stops
// the run like a crash does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fd::fuzz {

/// A fresh folder for this process (`name` and the pid), removed when the process exits normally.
const std::filesystem::path& ScratchDir(const std::string& name);

/// Writes `size` bytes to `file`, replacing it.
void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

/// A property of the code under test that did not hold: printed, then abort() so the fuzzer keeps the input.
[[noreturn]] void Broken(std::string_view what);
inline void Check(bool holds, std::string_view what) {
    if (!holds) Broken(what);
}

/// No data directory for the game: HOME and XDG_DATA_HOME cleared, so nothing is saved under the
/// fuzzing user's own folders.
void ForgetDataDirectory();

}  // namespace fd::fuzz
