// Kills a saving process at random moments and checks that settings.json is always one whole save:
// the last one the process reported, or the one it was finishing when it died.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/store/SettingsStore.h"

namespace fd {
namespace {

namespace fs = std::filesystem;
using State = std::map<std::string, int>;

// Save number i. States differ in key count and key length, so consecutive files differ in size and a
// torn or mixed file could not pass for either neighbour.
State StateNumber(std::uint32_t i) {
    State state;
    if (i == 0) return state;  // before the first save there is no file at all
    state["counter"] = static_cast<int>(i);
    const std::uint32_t extra = (i * 7) % 23;
    for (std::uint32_t j = 0; j < extra; ++j) {
        state["key_" + std::to_string(j)] = static_cast<int>(i * 1000 + j) * ((j % 2 == 0) ? 1 : -1);
    }
    if (i % 3 == 0) state[std::string(40 + i % 50, 'x')] = static_cast<int>(i);
    return state;
}

void ApplyState(SettingsStore& store, std::uint32_t i) {
    store.DeleteAll();
    for (const auto& [key, value] : StateNumber(i)) store.SetInt(key, value);
}

// Runs in the forked child: no gtest, no return from this function, only _exit.
[[noreturn]] void SaveForever(const fs::path& dir, int reportFd) {
    std::vector<std::string> warnings;
    SettingsStore store = SettingsStore::Open(dir, warnings);
    for (std::uint32_t i = 1;; ++i) {
        ApplyState(store, i);
        if (!store.Flush().Ok()) ::_exit(3);
        if (::write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
    }
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each save writes a temporary file of its own name, starting with cTempFileName.
bool HasTempFile(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(SettingsStore::cTempFileName, 0) == 0) return true;
    return false;
}

std::uint32_t Seed() {
    if (const char* text = std::getenv("FD_CRASH_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 0));
    return 20261223u;
}

class SettingsStoreCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "fd_crash_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(mRoot, ec);
    }

    // How long one save takes on this disk, so kill times spread over many saves on fast and slow disks.
    std::chrono::microseconds MeasureSave() {
        SettingsStore store = OpenQuietly(mRoot / "measure");
        const auto start = std::chrono::steady_clock::now();
        const int saves = 20;
        for (int i = 1; i <= saves; ++i) {
            ApplyState(store, static_cast<std::uint32_t>(i));
            EXPECT_EQ(store.Flush().Error(), "");
        }
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                     start) /
               saves;
    }
    static SettingsStore OpenQuietly(const fs::path& dir) {
        std::vector<std::string> warnings;
        return SettingsStore::Open(dir, warnings);
    }

    fs::path mRoot;
};

TEST_F(SettingsStoreCrashTest, KilledMidSaveLeavesTheLastOrNextWholeSave) {
    const std::uint32_t seed = Seed();
    std::mt19937 random(seed);
    const int kills = 200;
    const long saveMicros = std::max<long>(1, MeasureSave().count());
    // From before the first save (startup, no file yet) to a few dozen saves in, capped to keep the test
    // short.
    std::uniform_int_distribution<long> delayMicros(0, std::clamp<long>(saveMicros * 40, 2000, 60000));

    int runsWithSaves = 0;
    int runsCutMidSave = 0;
    for (int run = 0; run < kills; ++run) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " (set FD_CRASH_SEED to repeat), run " +
                     std::to_string(run));
        const fs::path dir = mRoot / ("run" + std::to_string(run));
        fs::create_directories(dir);

        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const long delay = delayMicros(random);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(dir, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child stopped by itself (exit code "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << "; 3 means Flush failed)";

        std::uint32_t lastReported = 0;
        std::uint32_t report = 0;
        while (::read(pipeFds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
            EXPECT_EQ(report, lastReported + 1);
            lastReported = report;
        }
        ::close(pipeFds[0]);
        if (lastReported > 0) ++runsWithSaves;
        if (HasTempFile(dir)) ++runsCutMidSave;

        // Read as any tool would: the file parses and is exactly one save.
        const fs::path file = dir / SettingsStore::cFileName;
        std::optional<std::uint32_t> found;
        if (!fs::exists(file)) {
            ASSERT_EQ(lastReported, 0u)
                << "settings.json is gone after save " << lastReported << " was reported";
            found = 0;
        } else {
            const std::string text = ReadBytes(file);
            const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
            ASSERT_FALSE(parsed.is_discarded()) << "settings.json does not parse:\n" << text;
            ASSERT_TRUE(parsed.is_object()) << text;
            const State onDisk = parsed.get<State>();
            for (std::uint32_t candidate : {lastReported, lastReported + 1}) {
                if (onDisk == StateNumber(candidate)) found = candidate;
            }
            ASSERT_TRUE(found.has_value())
                << "settings.json is neither save " << lastReported << " nor " << lastReported + 1 << ":\n"
                << text;
        }

        // The store itself sees the same save, and no bad file was made of a cut-off one.
        std::vector<std::string> warnings;
        SettingsStore store = SettingsStore::Open(dir, warnings);
        for (const std::string& warning : warnings) {
            EXPECT_NE(warning.find("left over from an interrupted save"), std::string::npos) << warning;
        }
        EXPECT_FALSE(HasTempFile(dir));
        const State expected = StateNumber(*found);
        std::set<std::string> keys;
        for (std::uint32_t neighbour : {lastReported, lastReported + 1}) {
            for (const auto& entry : StateNumber(neighbour)) keys.insert(entry.first);
        }
        for (const std::string& key : keys) {
            auto want = expected.find(key);
            EXPECT_EQ(store.HasKey(key), want != expected.end()) << key;
            EXPECT_EQ(store.GetInt(key), want == expected.end() ? 0 : want->second) << key;
        }
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
        }
        fs::remove_all(dir);
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
    std::cout << "[ info ] seed " << seed << ": " << kills << " kills, one save ~" << saveMicros << " us, "
              << runsWithSaves << " after at least one save, " << runsCutMidSave << " cut off mid-save\n";
    // The kill times must actually land among saves, or the test above proves nothing.
    EXPECT_GE(runsWithSaves, kills / 4) << "seed " << seed;
    EXPECT_GE(runsCutMidSave, 1) << "seed " << seed;
}

}  // namespace
}  // namespace fd
