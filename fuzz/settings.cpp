// Any bytes as settings.json. Opening never crashes or hangs, and nothing is lost: a file the store
// accepts is saved back with the same keys and values and read back equal; a file it refuses is moved
// aside with every byte kept and the store starts empty.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> Entries(const fs::path& dir) {
    std::vector<fs::path> all;
    for (const auto& e : fs::directory_iterator(dir)) all.push_back(e.path());
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fd::fuzz::Check;
    static const auto& root = fd::fuzz::ScratchDir("settings");
    const fs::path dir = root / "data";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fd::fuzz::WriteBytes(dir / fd::SettingsStore::cFileName, data, size);

    std::vector<std::string> warnings;
    fd::SettingsStore store = fd::SettingsStore::Open(dir, warnings);
    Check(store.FilePath() == dir / fd::SettingsStore::cFileName, "the store lost its file");
    if (!warnings.empty()) {
        Check(warnings.size() == 1, "more than one warning for one file");
        Check(store.Values().empty(), "a refused file left values behind");
        const auto entries = Entries(dir);
        Check(entries.size() == 1 && entries[0].filename().string().rfind("settings.json.corrupt-", 0) == 0,
              "a refused file was not moved aside alone");
        Check(ReadBytes(entries[0]) == bytes, "the moved-aside file lost bytes");
        return 0;
    }

    // Write every value back (a write marks the store for saving even when the value is the same),
    // save, and read it as the next launch would.
    const auto values = store.Values();
    for (const auto& [key, value] : values) store.SetInt(key, value);
    store.SetInt("fuzz probe", 1);
    Check(store.Flush().Ok(), "saving an accepted file failed");
    store = fd::SettingsStore();
    fd::SettingsStore again = fd::SettingsStore::Open(dir, warnings);
    Check(warnings.empty(), "the saved file was not read back cleanly");
    auto expected = values;
    expected["fuzz probe"] = 1;
    Check(again.Values() == expected, "the saved file read back different");
    return 0;
}
