// Level start through the familyday program: what a one-second run of the gameplay scene traces.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Program.h"
#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

// The trace events come back in the order the run reports them. The exit code is checked with
// EXPECT rather than ASSERT, so a failed run adds its error text to the report and still hands
// back whatever it traced.
std::vector<nlohmann::json> RunLevelStart(const std::vector<std::string>& extra) {
    // Each call asks for its own data folder. The test for an empty data folder counts on no level
    // or score being stored there before the run.
    test::TempDir data("fd_levelstart");
    std::vector<std::string> args = {"--headless", "--scene", "MainScene",  "--seconds",       "1",
                                     "--trace",    "-",       "--data-dir", data.path.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    test::TracedRun run;
    EXPECT_EQ(run.Go(args), 0) << run.err.str();
    return run.trace;
}

// Counts the events that hold every given field with an equal value. Other fields of an event are
// ignored, so {"kind", "audio"} alone counts sounds of whatever clip, and an empty set of fields
// would count every event.
int Count(const std::vector<nlohmann::json>& events, const nlohmann::json& fields) {
    int n = 0;
    for (const auto& e : events) {
        bool all = true;
        // The contains check has to come first: e is const, and reading a key that a const json
        // object lacks is undefined.
        for (auto& [k, v] : fields.items()) all = all && e.contains(k) && e[k] == v;
        n += all;
    }
    return n;
}

TEST(LevelStartRun, DoorBellLevelTracesItsRootTaskBellAndPanel) {
    const auto events = RunLevelStart({"--set", "Level=11"});
    EXPECT_EQ(Count(events, {{"kind", "active"}, {"obj", "Levels/Level11"}, {"on", true}}), 1);
    EXPECT_EQ(Count(events, {{"kind", "text"}, {"text", "Door Bell is ringing see who's out there"}}), 1);
    // One sound in total, and the next check says which one it is. Together they rule out a second
    // sound beside the bell.
    EXPECT_EQ(Count(events, {{"kind", "audio"}}), 1);
    EXPECT_EQ(Count(events, {{"kind", "audio"}, {"clip", "DoorBell"}, {"volume", 1.0}}), 1);
    EXPECT_EQ(Count(events, {{"kind", "active"}, {"obj", "Canvas/InfoBox"}, {"on", true}}), 1);
}

TEST(LevelStartRun, AfterTheLastLevelNoLevelRootComesOn) {
    const auto events = RunLevelStart({"--set", "Level=20"});
    for (const auto& e : events) {
        if (e["kind"] == "active" && e["on"] == true) {
            // rfind with start 0 can match only at the front, so it gives 0 exactly when the name
            // begins with "Levels/".
            EXPECT_NE(e["obj"].get<std::string>().rfind("Levels/", 0), 0u) << e.dump();
        }
    }
}

TEST(LevelStartRun, LevelNumberThatMatchesNoLevelIsLoggedAndShowsNoLevel) {
    // The level is kept as text so that the same characters go into the flag and into the expected
    // message. The two extreme cases are the ends of a 32-bit int and must come back in the log
    // unchanged.
    struct Case {
        const char* level;
        bool logged;
    };
    // 20 is where the game stands after the last level: showing nothing is right and says nothing.
    for (const Case c : {Case{"-5", true}, Case{"21", true}, Case{"-2147483648", true},
                         Case{"2147483647", true}, Case{"20", false}}) {
        SCOPED_TRACE(c.level);
        const auto events = RunLevelStart({"--set", std::string("Level=") + c.level});
        const std::string line =
            std::string("no level matches level number ") + c.level + " (levels are 0 to 19)";
        int logged = 0;
        for (const auto& e : events) {
            if (e["kind"] == "log" && e["msg"].get<std::string>().find(line) != std::string::npos) {
                ++logged;
                // The level field of a log event is its severity, not the game level.
                EXPECT_EQ(e["level"], "warning");
            }
            if (e["kind"] == "active" && e["on"] == true) {
                EXPECT_NE(e["obj"].get<std::string>().rfind("Levels/", 0), 0u) << e.dump();
            }
        }
        // An exact count, so a warning repeated every frame fails as surely as a missing one.
        EXPECT_EQ(logged, c.logged ? 1 : 0);
    }
}

// With no --set flag the level and score have to come from the defaults, since the folder holds no
// saved values.
TEST(LevelStartRun, EmptyDataFolderPlaysLevelZeroWithScoreZero) {
    const auto events = RunLevelStart({});
    EXPECT_EQ(Count(events, {{"kind", "active"}, {"obj", "Levels/Level00"}, {"on", true}}), 1);
    EXPECT_EQ(Count(events, {{"kind", "text"}, {"obj", "Canvas/ScoreText"}, {"text", "0"}}), 1);
}

}  // namespace
}  // namespace fd
