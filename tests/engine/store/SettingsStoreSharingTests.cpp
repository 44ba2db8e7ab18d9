// One data directory and more than one running copy, or something odd in the file's place: the
// copy that holds the directory saves, any other only reads, and nothing saved is torn or lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "support/TempDir.h"

namespace fd {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

TEST(SettingsStoreSharing, SecondCopyReadsTheSavedSettingsButWritesNothing) {
    TempDir dir("fd_store_shared");
    std::vector<std::string> warnings;
    SettingsStore first = SettingsStore::Open(dir.path, warnings);
    ASSERT_TRUE(warnings.empty()) << Joined(warnings);
    first.SetInt("Level", 3);
    ASSERT_EQ(first.Flush().Error(), "");
    const std::string saved = ReadFile(dir.path / "settings.json");
    // A save the first copy may be in the middle of: the second copy must not take it for a leftover.
    WriteFile(dir.path / "settings.json.tmp-1-1", "{\"Level\": 4}");

    SettingsStore second = SettingsStore::Open(dir.path, warnings);
    ASSERT_EQ(warnings.size(), 1u) << Joined(warnings);
    EXPECT_NE(warnings[0].find(dir.path.string() + " is in use by another running copy"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("in memory only"), std::string::npos) << warnings[0];
    EXPECT_EQ(second.GetInt("Level"), 3);
    EXPECT_TRUE(second.FilePath().empty());
    second.SetInt("Level", 9);
    EXPECT_EQ(second.Flush().Error(), "");
    EXPECT_EQ(ReadFile(dir.path / "settings.json"), saved);
    EXPECT_TRUE(fs::exists(dir.path / "settings.json.tmp-1-1"));

    // The first copy goes on saving; once it ends, the next launch holds the directory again.
    first.SetInt("Level", 5);
    ASSERT_EQ(first.Flush().Error(), "");
    first = SettingsStore();
    warnings.clear();
    SettingsStore third = SettingsStore::Open(dir.path, warnings);
    ASSERT_EQ(warnings.size(), 1u) << Joined(warnings);
    EXPECT_NE(warnings[0].find("left over from an interrupted save"), std::string::npos) << warnings[0];
    EXPECT_EQ(third.GetInt("Level"), 5);
    EXPECT_EQ(third.FilePath(), dir.path / "settings.json");
}

// The browser's tabs share no file system: the page tells the game that another tab holds the saves,
// and the store then acts as a second copy although nothing holds the folder's own lock.
TEST(SettingsStoreSharing, ACopyToldTheSavesAreHeldElsewhereReadsButWritesNothing) {
    TempDir dir("fd_store_elsewhere");
    WriteFile(dir.path / "settings.json", "{\"Level\": 3}");
    std::vector<std::string> warnings;
    DataDirLock::SetHeldElsewhere(true);
    SettingsStore tab = SettingsStore::Open(dir.path, warnings);
    DataDirLock::SetHeldElsewhere(false);
    ASSERT_EQ(warnings.size(), 1u) << Joined(warnings);
    EXPECT_NE(warnings[0].find("in use by another running copy"), std::string::npos) << warnings[0];
    EXPECT_EQ(tab.GetInt("Level"), 3);
    tab.SetInt("Level", 9);
    EXPECT_EQ(tab.Flush().Error(), "");
    EXPECT_EQ(ReadFile(dir.path / "settings.json"), "{\"Level\": 3}");

    // Told nothing, the same folder is this copy's own.
    warnings.clear();
    SettingsStore own = SettingsStore::Open(dir.path, warnings);
    EXPECT_TRUE(warnings.empty()) << Joined(warnings);
    EXPECT_EQ(own.FilePath(), dir.path / "settings.json");
}

TEST(SettingsStoreSharing, SecondCopyLeavesABadFileWhereItIs) {
    TempDir dir("fd_store_shared_bad");
    std::vector<std::string> warnings;
    SettingsStore first = SettingsStore::Open(dir.path, warnings);
    WriteFile(dir.path / "settings.json", "{\"Level\": ");
    SettingsStore second = SettingsStore::Open(dir.path, warnings);
    ASSERT_EQ(warnings.size(), 2u) << Joined(warnings);
    EXPECT_NE(warnings[1].find("not valid JSON"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[1].find("left as it is"), std::string::npos) << warnings[1];
    EXPECT_EQ(ReadFile(dir.path / "settings.json"), "{\"Level\": ");
    EXPECT_TRUE(FilesStartingWith(dir.path, "settings.json.corrupt-").empty());
}

// Forked child: open, save its own state `rounds` times, and say by the exit code whether it saved.
[[noreturn]] void SaveRounds(const fs::path& dir, const std::string& prefix, int rounds) {
    std::vector<std::string> warnings;
    SettingsStore store = SettingsStore::Open(dir, warnings);
    if (store.FilePath().empty()) ::_exit(5);
    for (int i = 1; i <= rounds; ++i) {
        store.DeleteAll();
        // Key counts change each round, so a file mixed of two saves would not parse as either.
        for (int k = 0; k < 1 + i % 17; ++k) store.SetInt(prefix + std::to_string(k), i);
        if (!store.Flush().Ok()) ::_exit(3);
    }
    ::_exit(0);
}

TEST(SettingsStoreSharing, TwoProcessesSavingAtOnceLeaveOneWholeFileFromTheOneThatHoldsTheDirectory) {
    constexpr int cTrials = 8;
    constexpr int cRounds = 40;
    for (int trial = 0; trial < cTrials; ++trial) {
        TempDir dir("fd_store_two_writers");
        pid_t children[2];
        const std::string prefixes[2] = {"a", "b"};
        for (int c = 0; c < 2; ++c) {
            children[c] = ::fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) SaveRounds(dir.path, prefixes[c], cRounds);
        }
        int saved = -1, savers = 0;
        for (int c = 0; c < 2; ++c) {
            int status = 0;
            ASSERT_EQ(::waitpid(children[c], &status, 0), children[c]);
            ASSERT_TRUE(WIFEXITED(status));
            const int code = WEXITSTATUS(status);
            ASSERT_TRUE(code == 0 || code == 5) << "child " << c << " exit " << code;
            if (code == 0) {
                saved = c;
                ++savers;
            }
        }
        // The two can also run one after the other, each holding the directory in turn; what matters
        // is that the file is one whole save of the copy that saved last.
        ASSERT_GE(savers, 1);
        const std::string text = ReadFile(dir.path / "settings.json");
        const auto parsed = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(parsed.is_object()) << "trial " << trial << ": torn file:\n" << text;
        ASSERT_FALSE(parsed.empty());
        const std::string owner = parsed.begin().key().substr(0, 1);
        ASSERT_TRUE(savers == 2 || owner == prefixes[saved]) << text;
        nlohmann::json expected = nlohmann::json::object();
        for (int k = 0; k < 1 + cRounds % 17; ++k) expected[owner + std::to_string(k)] = cRounds;
        EXPECT_EQ(parsed, expected) << "trial " << trial;
        EXPECT_TRUE(FilesStartingWith(dir.path, SettingsStore::cTempFileName).empty());
    }
}

TEST(SettingsStoreSharing, SaveDoesNotDependOnAFixedTemporaryName) {
    TempDir dir("fd_store_temp_name");
    std::vector<std::string> warnings;
    SettingsStore store = SettingsStore::Open(dir.path, warnings);
    // Something (an older copy of the game, a person) holds the name every save once used.
    fs::create_directory(dir.path / SettingsStore::cTempFileName);
    store.SetInt("Level", 2);
    ASSERT_EQ(store.Flush().Error(), "");
    store.SetInt("Level", 3);
    ASSERT_EQ(store.Flush().Error(), "");
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir.path / "settings.json")), (nlohmann::json{{"Level", 3}}));
    EXPECT_EQ(FilesStartingWith(dir.path, SettingsStore::cTempFileName).size(), 1u)
        << "only the name that was already there";
}

TEST(SettingsStoreSharing, FifoInTheFilesPlaceIsMovedAsideWithoutWaitingForAWriter) {
    TempDir dir("fd_store_fifo");
    ASSERT_EQ(::mkfifo((dir.path / "settings.json").c_str(), 0644), 0);
    // Opening a FIFO for reading waits for a writer that never comes; the watchdog ends the test
    // process instead of letting it hang if that ever happens again.
    ::alarm(60);
    std::vector<std::string> warnings;
    SettingsStore store = SettingsStore::Open(dir.path, warnings);
    ::alarm(0);
    ASSERT_EQ(warnings.size(), 1u) << Joined(warnings);
    EXPECT_NE(warnings[0].find("not a regular file"), std::string::npos) << warnings[0];
    const auto moved = FilesStartingWith(dir.path, "settings.json.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(fs::is_fifo(moved[0]));
    store.SetInt("Level", 1);
    ASSERT_EQ(store.Flush().Error(), "");
    EXPECT_TRUE(fs::is_regular_file(dir.path / "settings.json"));
}

}  // namespace
}  // namespace fd
