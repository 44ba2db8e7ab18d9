// The settings store against real files: saving and reopening, bad files moved aside with their bytes
// kept, failed saves that leave the old file, and where the data directory is.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/store/DataDir.h"
#include "engine/store/SettingsStore.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps zero bytes and line ends as given, and the string's own length is used, so a
// zero byte does not cut the content short. The stream closes on return, which puts the bytes in
// the file before a test opens the store on it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened gives an empty string, the same as an empty file. Tests that care
// about the difference ask fs::exists as well.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Finds files set aside by the store, by name prefix alone. The directory must exist, because
// directory_iterator throws otherwise.
std::vector<fs::path> CorruptFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
            found.push_back(entry.path());
    }
    // directory_iterator promises no order, so sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

// A fresh data directory per test, so no test sees another's files.
class SettingsStoreFileTest : public ::testing::Test {
protected:
    // mkdtemp writes the unique name over the XXXXXX in place, so the pattern holds the real path
    // only after the call. The data directory below it is named but not created: a test either
    // lets Open create it or creates it first to plant files there.
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "fd_store_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
        mDir = mRoot / "data";
    }
    // Runs after the test body's local stores are gone. The error_code overload keeps a failed
    // removal from throwing out of the teardown.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(mRoot, ec);
    }
    fs::path SettingsFile() const { return mDir / "settings.json"; }
    // For opens that should be uneventful: a warning of whatever kind fails the test. A store
    // still holding mDir would cause one, so a test with a running store goes through Relaunch
    // instead.
    SettingsStore Reopen() {
        std::vector<std::string> warnings;
        SettingsStore store = SettingsStore::Open(mDir, warnings);
        EXPECT_TRUE(warnings.empty()) << Joined(warnings);
        return store;
    }
    /// The next launch: the running copy ends first (and with it its lock on the directory).
    SettingsStore Relaunch(SettingsStore& running) {
        // Must come before Reopen, or the new store would find the directory in use. The caller's
        // object stays valid, but from here on it is an empty store without a file.
        running = SettingsStore();
        return Reopen();
    }

    fs::path mRoot;
    fs::path mDir;
};

// A default-constructed store has no file behind it, yet Flush reports success and clears the
// dirty flag, so callers need no special case for it.
TEST(SettingsStoreMemory, AbsentKeyReadsZeroOrTheGivenDefault) {
    SettingsStore store;
    EXPECT_EQ(store.GetInt("Level"), 0);
    EXPECT_EQ(store.GetInt("Level", 7), 7);
    EXPECT_FALSE(store.HasKey("Level"));
    // A stored zero is not the same as an absent key: with 0 set, GetInt("Level", 7) gives 0,
    // where it gave 7 before.
    store.SetInt("Level", 0);
    EXPECT_TRUE(store.HasKey("Level"));
    EXPECT_EQ(store.GetInt("Level", 7), 0);
    EXPECT_TRUE(store.FilePath().empty());
    EXPECT_EQ(store.Flush().Error(), "");
    EXPECT_FALSE(store.IsDirty());
}

TEST(SettingsStoreMemory, ListenerHearsEverySetIncludingRepeatsAndDeleteAll) {
    SettingsStore store;
    std::vector<StoreEvent> heard;
    store.SetListener([&](const StoreEvent& event) { heard.push_back(event); });
    store.SetInt("Coins", 5);
    store.SetInt("Coins", 5);
    store.DeleteAll();
    store.SetInt("Level", -3);
    // Four calls, four events: the repeated Coins write is reported again, and DeleteAll is one
    // event, not one for each key. The assertion is fatal because the lines below index into the
    // list.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].key, "Coins");
    EXPECT_EQ(heard[0].value, 5);
    EXPECT_FALSE(heard[0].deleteAll);
    EXPECT_EQ(heard[1].key, "Coins");
    EXPECT_TRUE(heard[2].deleteAll);
    EXPECT_EQ(heard[3].key, "Level");
    EXPECT_EQ(heard[3].value, -3);
    EXPECT_EQ(store.GetInt("Coins"), 0);
}

TEST_F(SettingsStoreFileTest, ValuesSurviveReopenIncludingTheIntegerLimits) {
    std::vector<std::string> warnings;
    SettingsStore store = SettingsStore::Open(mDir, warnings);
    EXPECT_TRUE(warnings.empty()) << Joined(warnings);
    EXPECT_TRUE(fs::is_directory(mDir));
    EXPECT_EQ(store.FilePath(), SettingsFile());
    EXPECT_FALSE(fs::exists(SettingsFile()));  // opening writes nothing
    store.SetInt("zeta", INT_MAX);
    store.SetInt("alpha", INT_MIN);
    store.SetInt("mid", 0);
    // The second write to the same key wins, so 42 is what must reach the file.
    store.SetInt("mid", 42);
    EXPECT_EQ(store.GetInt("alpha"), INT_MIN);  // in memory at once
    EXPECT_TRUE(store.IsDirty());
    ASSERT_EQ(store.Flush().Error(), "");
    EXPECT_FALSE(store.IsDirty());

    // The first store is ended before the file is opened again, so these values can only have come
    // from disk.
    SettingsStore again = Relaunch(store);
    EXPECT_EQ(again.GetInt("zeta"), INT_MAX);
    EXPECT_EQ(again.GetInt("alpha"), INT_MIN);
    EXPECT_EQ(again.GetInt("mid"), 42);
    EXPECT_EQ(again.GetInt("absent"), 0);
    EXPECT_FALSE(again.IsDirty());

    // The file is for people too: one key a line, sorted.
    const std::string text = ReadBytes(SettingsFile());
    // Parsing compares content only and ignores key order; the position checks below cover the
    // order in the text.
    EXPECT_EQ(nlohmann::json::parse(text),
              (nlohmann::json{{"alpha", INT_MIN}, {"mid", 42}, {"zeta", INT_MAX}}));
    EXPECT_LT(text.find("\"alpha\""), text.find("\"mid\""));
    EXPECT_LT(text.find("\"mid\""), text.find("\"zeta\""));
    // One line for the opening brace, three for the keys and one for the closing brace make 1 + 3
    // + 1 = 5, so the last line must end in a newline too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
}

TEST_F(SettingsStoreFileTest, DeleteAllThenReopenReadsZeroEverywhere) {
    SettingsStore store = Reopen();
    store.SetInt("Coins", 10);
    store.SetInt("Level", 3);
    ASSERT_EQ(store.Flush().Error(), "");
    store.DeleteAll();
    EXPECT_EQ(store.GetInt("Coins"), 0);
    ASSERT_EQ(store.Flush().Error(), "");

    SettingsStore again = Relaunch(store);
    EXPECT_FALSE(again.HasKey("Coins"));
    EXPECT_FALSE(again.HasKey("Level"));
    // Deleting everything saves an empty object; it does not remove the file.
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(SettingsFile())), nlohmann::json::object());
}

TEST_F(SettingsStoreFileTest, OnlyWritesMakeFlushSaveAndTheSameValueAgainIsAWrite) {
    SettingsStore store = Reopen();
    store.SetInt("Coins", 10);
    ASSERT_EQ(store.Flush().Error(), "");
    // With nothing written since, Flush leaves the disk alone: the removed file stays removed.
    fs::remove(SettingsFile());
    EXPECT_EQ(store.Flush().Error(), "");
    EXPECT_FALSE(fs::exists(SettingsFile()));
    // The value equals the one already in memory, but the store must still turn dirty: it tracks
    // writes, not differences. Otherwise the removed file would not come back here.
    store.SetInt("Coins", 10);
    EXPECT_TRUE(store.IsDirty());
    ASSERT_EQ(store.Flush().Error(), "");
    EXPECT_EQ(Relaunch(store).GetInt("Coins"), 10);
}

TEST_F(SettingsStoreFileTest, LeftoverTempFileIsRemovedAndNeverRead) {
    fs::create_directories(mDir);
    WriteBytes(SettingsFile(), "{\"Coins\": 1}");
    // The first leftover is complete JSON with a different value, the second is cut off mid-key.
    // Neither may replace the saved 1, so being well formed does not make a leftover count. The
    // store closes at the end of each round, which frees the directory for the next.
    for (const char* leftover : {"{\"Coins\": 2}", "{\"Coins\": 2, \"Lev"}) {
        SCOPED_TRACE(leftover);
        WriteBytes(mDir / "settings.json.tmp", leftover);
        std::vector<std::string> warnings;
        SettingsStore store = SettingsStore::Open(mDir, warnings);
        EXPECT_EQ(store.GetInt("Coins"), 1);
        EXPECT_FALSE(fs::exists(mDir / "settings.json.tmp"));
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("settings.json.tmp"), std::string::npos) << warnings[0];
        EXPECT_TRUE(CorruptFiles(mDir).empty());
    }
}

struct CorruptCase {
    // Becomes part of the test's name, so it must be unique and made of characters GoogleTest
    // accepts there.
    const char* name;
    // A std::string and not a C string, because content may hold zero bytes.
    std::string bytes;
    std::vector<std::string> warningMentions;  // what the warning must say about the problem
};

// Many cases put a good Coins value before the bad part, so a half-finished load would show up as
// a Coins key. Positions in warnings count from 1: in {"Coins": 5} x the object ends at byte 12,
// the space is 13 and the stray x is byte 14. The integer cases sit one step outside the range, at
// INT_MAX + 1 and INT_MIN - 1, and 2.0 is refused although it is whole.
std::vector<CorruptCase> CorruptCases() {
    return {
        {"GarbageBytes",
         std::string("\x00\xff\x13 not json", 13),
         {"not valid JSON", "byte 1", "line 1, column 1"}},
        {"TruncatedObject", "{\n  \"Coins\": 5,\n  \"Lev", {"not valid JSON", "line 3"}},
        {"TrailingGarbage", "{\"Coins\": 5} x", {"not valid JSON", "byte 14"}},
        {"BadUtf8Key", "{\"Co\xffins\": 5}", {"not valid JSON"}},
        {"EmptyFile", "", {"is empty"}},
        {"OnlyWhitespace", " \n", {"not valid JSON"}},
        {"TopLevelArray", "[1, 2, 3]", {"an array at the top level"}},
        {"TopLevelNumber", "5", {"a number at the top level"}},
        {"StringValue", "{\"Coins\": 5, \"Name\": \"Ann\"}", {"\"Name\"", "a string"}},
        {"FloatValue", "{\"Coins\": 5, \"Speed\": 1.5}", {"\"Speed\"", "1.5", "not a 32-bit integer"}},
        {"WholeFloatValue", "{\"Coins\": 5, \"Speed\": 2.0}", {"\"Speed\"", "2.0"}},
        {"AboveInt32",
         "{\"Coins\": 5, \"Big\": 2147483648}",
         {"\"Big\"", "2147483648", "outside the 32-bit"}},
        {"BelowInt32",
         "{\"Coins\": 5, \"Low\": -2147483649}",
         {"\"Low\"", "-2147483649", "outside the 32-bit"}},
        {"BeyondInt64",
         "{\"Coins\": 5, \"Huge\": 123456789012345678901234567890}",
         {"\"Huge\"", "outside the 32-bit"}},
        {"NestedObject", "{\"Coins\": 5, \"Car\": {\"Speed\": 1}}", {"\"Car\"", "an object"}},
        {"ArrayValue", "{\"Coins\": 5, \"Days\": [1]}", {"\"Days\"", "an array"}},
        {"NullValue", "{\"Coins\": 5, \"Level\": null}", {"\"Level\"", "null"}},
        {"BoolValue", "{\"Coins\": 5, \"Sound\": true}", {"\"Sound\"", "a boolean"}},
        {"DuplicateKey", "{\"Coins\": 5, \"Coins\": 6}", {"\"Coins\"", "twice"}},
    };
}

// The file fixture already derives from Test, so only the parameter interface is added. Each case
// gets its own fixture object and with it a fresh directory.
class SettingsStoreCorruptTest : public SettingsStoreFileTest,
                                 public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SettingsStoreCorruptTest, IsMovedAsideWithItsBytesAndTheStoreStartsEmpty) {
    const CorruptCase& bad = GetParam();
    fs::create_directories(mDir);
    WriteBytes(SettingsFile(), bad.bytes);

    std::vector<std::string> warnings;
    SettingsStore store = SettingsStore::Open(mDir, warnings);
    // Nothing from the bad file is half-loaded, even the good value before the bad one.
    EXPECT_FALSE(store.HasKey("Coins"));
    // The path is still set, so the store may save here again; only the old content was given up.
    EXPECT_EQ(store.FilePath(), SettingsFile());
    EXPECT_FALSE(store.IsDirty());

    const std::vector<fs::path> moved = CorruptFiles(mDir);
    // Fatal, because moved[0] is used from here on.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), bad.bytes);
    EXPECT_FALSE(fs::exists(SettingsFile()));

    ASSERT_EQ(warnings.size(), 1u) << Joined(warnings);
    const std::string& warning = warnings[0];
    // The trailing space matters: the moved file's path begins with the same text, so without it
    // that path alone would satisfy the check.
    EXPECT_NE(warning.find(SettingsFile().string() + " "), std::string::npos) << warning;
    EXPECT_NE(warning.find(moved[0].string()), std::string::npos) << warning;
    for (const std::string& mention : bad.warningMentions) {
        EXPECT_NE(warning.find(mention), std::string::npos) << "wanted \"" << mention << "\" in: " << warning;
    }

    // settings.json comes back only with the next write.
    EXPECT_EQ(store.Flush().Error(), "");
    EXPECT_FALSE(fs::exists(SettingsFile()));
    store.SetInt("Level", 2);
    ASSERT_EQ(store.Flush().Error(), "");
    // Relaunch also expects no warnings, so a file set aside once must not be reported again at
    // the next launch.
    SettingsStore again = Relaunch(store);
    EXPECT_EQ(again.GetInt("Level"), 2);
    EXPECT_FALSE(again.HasKey("Coins"));
    // Neither the new save nor the relaunch may touch the bytes that were set aside.
    EXPECT_EQ(ReadBytes(moved[0]), bad.bytes);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, SettingsStoreCorruptTest, ::testing::ValuesIn(CorruptCases()),
                         [](const ::testing::TestParamInfo<CorruptCase>& param) { return param.param.name; });

TEST_F(SettingsStoreFileTest, CorruptFilesNeverOverwriteEarlierOnes) {
    // Three bad files within the same second share a time stamp; each must keep its own name.
    fs::create_directories(mDir);
    const std::vector<std::string> bads = {"first bad", "[\"second bad\"]", "{\"third\": \"bad\"}"};
    for (const std::string& bytes : bads) {
        WriteBytes(SettingsFile(), bytes);
        std::vector<std::string> warnings;
        // The returned store is a temporary that ends with this statement, so the directory is
        // free again before the next round.
        SettingsStore::Open(mDir, warnings);
        EXPECT_EQ(warnings.size(), 1u) << Joined(warnings);
    }
    std::vector<std::string> kept;
    for (const fs::path& moved : CorruptFiles(mDir)) {
        EXPECT_EQ(moved.string().find(SettingsFile().string() + ".corrupt-"), 0u);
        kept.push_back(ReadBytes(moved));
    }
    // Names need not sort in the order the files were written, so both sides are sorted and
    // compared as sets of contents. A lost or overwritten file would leave fewer than three.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = bads;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

TEST_F(SettingsStoreFileTest, UnreadableFileIsMovedAside) {
    // Tests run as root, which reads any file; a directory in the file's place is unreadable for anyone.
    fs::create_directories(SettingsFile() / "inside");
    std::vector<std::string> warnings;
    SettingsStore store = SettingsStore::Open(mDir, warnings);
    ASSERT_EQ(warnings.size(), 1u) << Joined(warnings);
    EXPECT_NE(warnings[0].find("cannot be read"), std::string::npos) << warnings[0];
    const std::vector<fs::path> moved = CorruptFiles(mDir);
    ASSERT_EQ(moved.size(), 1u);
    // The directory is moved whole, with what was in it, not deleted or replaced by an empty one.
    EXPECT_TRUE(fs::is_directory(moved[0] / "inside"));
    store.SetInt("Level", 4);
    ASSERT_EQ(store.Flush().Error(), "");
    EXPECT_EQ(Relaunch(store).GetInt("Level"), 4);
}

TEST_F(SettingsStoreFileTest, UnusableDataDirGivesAStoreWithoutFile) {
    // No directory can be created below a regular file, whoever runs the test, so Open has to fall
    // back to a store in memory.
    WriteBytes(mRoot / "plain", "a regular file");
    std::vector<std::string> warnings;
    SettingsStore store = SettingsStore::Open(mRoot / "plain" / "data", warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((mRoot / "plain" / "data").string()), std::string::npos) << warnings[0];
    EXPECT_TRUE(store.FilePath().empty());
    store.SetInt("Coins", 3);
    EXPECT_EQ(store.GetInt("Coins"), 3);
    // With no file to write, Flush succeeds; the warning from Open is the one sign that nothing
    // will be kept.
    EXPECT_EQ(store.Flush().Error(), "");
    EXPECT_EQ(ReadBytes(mRoot / "plain"), "a regular file");
}

// Ways a save can fail even for root; each is undone afterwards to show the next Flush retries.
struct SaveBlocker {
    const char* name;
    std::function<void(const fs::path& dir)> block;
    std::function<void(const fs::path& dir)> unblock;
    // The system's wording for the error, expected inside the message from Flush.
    const char* errnoText;
    // Matched as a substring, so whatever the temporary file's name has after this start does not
    // matter.
    const char* pathInError;  // relative to the data directory
};

class SettingsStoreSaveFailureTest : public SettingsStoreFileTest,
                                     public ::testing::WithParamInterface<SaveBlocker> {};

TEST_P(SettingsStoreSaveFailureTest, LeavesTheOldFileAndStaysDirtyUntilARetryWorks) {
    const SaveBlocker& blocker = GetParam();
    SettingsStore store = Reopen();
    store.SetInt("Coins", 1);
    ASSERT_EQ(store.Flush().Error(), "");
    const std::string saved = ReadBytes(SettingsFile());

    // The change is made before the block, so there is something unsaved when Flush fails.
    store.SetInt("Coins", 2);
    blocker.block(mDir);
    const Result<void> failed = store.Flush();
    EXPECT_FALSE(failed.Ok());
    const std::string& error = failed.Error();
    EXPECT_NE(error.find((mDir / blocker.pathInError).string()), std::string::npos) << error;
    EXPECT_NE(error.find(blocker.errnoText), std::string::npos) << error;
    EXPECT_TRUE(store.IsDirty());
    // Has to come before the file is compared, because both blockers move the old file away from
    // its usual path.
    blocker.unblock(mDir);
    EXPECT_EQ(ReadBytes(SettingsFile()), saved);
    EXPECT_EQ(store.GetInt("Coins"), 2);

    // Nothing is set again before this call: the store is still dirty from the failed save, and
    // that alone must make it write the 2.
    ASSERT_EQ(store.Flush().Error(), "");
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(Relaunch(store).GetInt("Coins"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Blocked, SettingsStoreSaveFailureTest,
    ::testing::Values(
        // The rename cannot replace a directory; the saved file waits beside it meanwhile.
        SaveBlocker{"DirectoryWhereTheFileGoes",
                    [](const fs::path& dir) {
                        // The file is moved out first, since a directory cannot be created under a
                        // name already in use.
                        fs::rename(dir / "settings.json", dir / "kept");
                        fs::create_directory(dir / "settings.json");
                    },
                    [](const fs::path& dir) {
                        // fs::remove takes away a directory only if it is empty, and the name must
                        // be free before the kept file returns to it.
                        fs::remove(dir / "settings.json");
                        fs::rename(dir / "kept", dir / "settings.json");
                    },
                    "Is a directory", "settings.json.tmp"},
        // The data directory moves away and a regular file takes its place; the old file moves with it.
        SaveBlocker{"DataDirReplacedByAFile",
                    [](const fs::path& dir) {
                        // The new name stays under mRoot, so teardown removes it even if the test
                        // stops before the unblock step.
                        fs::rename(dir, dir.string() + ".away");
                        WriteBytes(dir, "not a directory");
                    },
                    [](const fs::path& dir) {
                        fs::remove(dir);
                        fs::rename(dir.string() + ".away", dir);
                    },
                    "Not a directory", "settings.json.tmp"}),
    [](const ::testing::TestParamInfo<SaveBlocker>& param) { return param.param.name; });

// Sets or clears one environment variable for the life of the guard.
class EnvGuard {
public:
    // A null value clears the variable, while an empty string sets it to empty; the cases below
    // need both.
    EnvGuard(const char* name, const char* value) : mName(name) {
        // Copied before the change, because the pointer from getenv may not stay valid once the
        // environment is modified.
        if (const char* old = std::getenv(name)) mOld = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Puts back the earlier state, with unset and empty kept apart: an empty optional means the
    // variable did not exist and is removed again.
    ~EnvGuard() {
        if (mOld) {
            ::setenv(mName, mOld->c_str(), 1);
        } else {
            ::unsetenv(mName);
        }
    }
    // A copy would restore the variable a second time, possibly over a later change.
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* mName;
    std::optional<std::string> mOld;
};

// The first usable source wins. An empty flag counts as none given, and an empty or relative
// XDG_DATA_HOME is passed over in favour of HOME. The flag's path is taken as it is, while the
// other two get a subfolder added. With no source left, the result is an empty path.
TEST(DataDir, FlagThenXdgDataHomeThenHome) {
    struct Case {
        std::optional<fs::path> flag;
        // Null stands for an unset variable, here and in home.
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {fs::path("/games/fd"), "/xdg", "/home/ann", "/games/fd"},
        {std::nullopt, "/xdg", "/home/ann", "/xdg/familyday"},
        {fs::path(""), "/xdg", "/home/ann", "/xdg/familyday"},
        {std::nullopt, "", "/home/ann", "/home/ann/.local/share/familyday"},
        {std::nullopt, "relative/xdg", "/home/ann", "/home/ann/.local/share/familyday"},
        {std::nullopt, nullptr, "/home/ann", "/home/ann/.local/share/familyday"},
        {std::nullopt, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("xdg=") + (c.xdg ? c.xdg : "(unset)") + " home=" +
                     (c.home ? c.home : "(unset)") + " flag=" + (c.flag ? c.flag->string() : "(none)"));
        // Both guards end with each round, so a case starts from the real environment and not from
        // the one before it.
        EnvGuard xdg("XDG_DATA_HOME", c.xdg);
        EnvGuard home("HOME", c.home);
        EXPECT_EQ(ResolveDataDir(c.flag), c.expected);
    }
}

}  // namespace
}  // namespace fd
