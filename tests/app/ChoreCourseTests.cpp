// The chore course played by its script through the familyday program: the player's own walking
// through every household-task step, from the first to the level-success sequence, read off the trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Program.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

// Plays the course once through the whole program, keeps its trace in memory, and lets each test
// question that one recording. Played() builds the CourseRun on its first call; Find picks events
// by kind and fields, First reduces them to a time, and Entered is First for the player's entry
// into a step's trigger. The tests share this state read-only and need no order among themselves.
// Times are compared exactly where two things must happen in the same tick, and within one frame
// where a timer has to land on a frame boundary.
constexpr double cFrame = 1.0 / 60.0;
const std::string cCourse = "Levels/ChoreCourse/";

struct CourseRun {
    std::vector<nlohmann::json> events;
    int exitCode = -1;

    /// Events of `kind` whose fields include every field of `match`.
    std::vector<nlohmann::json> Find(const std::string& kind,
                                     const nlohmann::json& match = nlohmann::json::object()) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events) {
            if (e["kind"] != kind) continue;
            bool all = true;
            // Fields of the event that `match` doesn't name are ignored, and an empty `match`
            // selects by kind alone. `contains` has to come first, because reading a missing key
            // from a const json object is undefined.
            for (const auto& [key, value] : match.items()) all = all && e.contains(key) && e[key] == value;
            if (all) out.push_back(e);
        }
        return out;
    }
    /// Game time of the first such event, or -1.
    double First(const std::string& kind, const nlohmann::json& match) const {
        const auto found = Find(kind, match);
        // No event has a negative time, so -1 means "never". It also compares below every real
        // time, which the tests use to show that something didn't happen.
        return found.empty() ? -1.0 : found.front()["t"].get<double>();
    }
    double Entered(const std::string& step) const {
        return First("trigger", {{"obj", cCourse + step}, {"other", "Players/Mom"}, {"phase", "enter"}});
    }
};

const CourseRun& Played() {
    // A function-local static runs the lambda once, on the first call; later calls in the same
    // process get the same recording.
    static const CourseRun run = [] {
        // One folder per process: ctest runs these tests in parallel processes.
        const auto dataDir =
            std::filesystem::path(::testing::TempDir()) / ("fd_chore_course_" + std::to_string(::getpid()));
        // Process ids are reused, so a folder from an earlier run may still be there, and its
        // saved settings would change how this run plays.
        std::filesystem::remove_all(dataDir);
        test::TracedRun program;
        CourseRun r;
        // The list names every event kind the tests below look for. A test for something absent,
        // such as an error line, would pass without checking anything if its kind were dropped
        // from here.
        r.exitCode = program.Go(
            test::ScriptedRunArgs("ChoreCourse", "chores.script",
                                  "trigger,active,destroy,text,audio,log,click,anim,enabled", dataDir));
        r.events = std::move(program.trace);
        return r;
    }();
    return run;
}

TEST(ChoreCourse, RunsToItsEndWithoutAnErrorLine) {
    const CourseRun& r = Played();
    EXPECT_EQ(r.exitCode, 0);
    for (const auto& e : r.Find("log", {{"level", "error"}})) ADD_FAILURE() << e.dump();
}

TEST(ChoreCourse, ThePlayerWalksIntoEveryStepInTurnAndEachLightsTheNextAndRemovesItself) {
    const CourseRun& r = Played();
    struct Step {
        const char* name;
        const char* next;  // nullptr: the last step
        bool removed;
    };
    const Step chain[] = {
        {"TrayPickUp", "Brushing", true},
        {"Brushing", "Stool", true},
        {"Stool", "LaundryBasket", true},
        {"LaundryBasket", "SinkCorner", false},
        {"SinkCorner", "WashingMachine", true},
        {"WashingMachine", "Seat", true},
        {"Seat", "BusStop", true},
        {"BusStop", "MarketEntrance", true},
        {"MarketEntrance", "Cashier", true},
        {"Cashier", "Celebrate", true},
        {"Celebrate", nullptr, true},
    };
    // Each entry must be strictly later than the one before, so the first step can't already be
    // entered at time 0.
    double previous = 0.0;
    for (const Step& s : chain) {
        const double lit = r.First("active", {{"obj", cCourse + s.name}, {"on", true}});
        const double entered = r.Entered(s.name);
        // Stops the test here, since the comparisons that follow mean nothing against an entry
        // time of -1.
        ASSERT_GE(entered, 0.0) << s.name << " was never entered";
        EXPECT_GT(entered, previous) << s.name << " entered in its turn";
        // A step with no traced activation has -1 and passes here. That can only matter for the
        // first step: each later one had its lighting time checked by the step before it.
        EXPECT_LE(lit, entered) << s.name << " was lit before it was entered";
        if (s.next) {
            // Lighting in the same tick as the entry counts. A next step that is never lit gives
            // -1 and fails, because `entered` is at least 0 by now.
            const double nextLit = r.First("active", {{"obj", cCourse + s.next}, {"on", true}});
            EXPECT_GE(nextLit, entered) << s.name << " lights " << s.next;
        }
        // With -1 for "never destroyed", a step that should go fails the first check, and
        // LaundryBasket, the one that stays, passes the second.
        const double removed = r.First("destroy", {{"obj", cCourse + s.name}});
        if (s.removed)
            EXPECT_GE(removed, entered) << s.name << " removes itself";
        else
            EXPECT_LT(removed, 0.0) << s.name << " stays";
        previous = entered;
    }
    EXPECT_GT(r.First("destroy", {{"obj", cCourse + "StartDelay"}}), 0.0) << "the timed start removed itself";
}

TEST(ChoreCourse, TheDialogueAdvancesOnThePanelsButton) {
    const CourseRun& r = Played();
    const auto texts = r.Find("text", {{"obj", "Canvas/DialoguePanel/DialogueText"}});
    const auto clicks = r.Find("click", {{"obj", "Canvas/DialoguePanel/NextButton"}, {"accepted", true}});
    ASSERT_EQ(texts.size(), 3u);
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(texts[0]["t"], r.Entered("Cashier")) << "the first line on entry";
    EXPECT_EQ(texts[1]["t"], clicks[0]["t"]);
    EXPECT_EQ(texts[2]["t"], clicks[1]["t"]);
    EXPECT_EQ(texts[2]["text"], "Cashier: Have a nice day!") << "each line names its speaker";
    EXPECT_EQ(r.First("active", {{"obj", "Canvas/DialoguePanel"}, {"on", false}}),
              clicks[2]["t"].get<double>())
        << "the last press closes the panel";
}

TEST(ChoreCourse, TheWashingMachineStartsOnlyWhenItsDoorIsClosed) {
    const CourseRun& r = Played();
    const double arrived = r.Entered("WashingMachine");
    const double pressed = r.First("click", {{"obj", "Canvas/CloseDoorButton"}, {"accepted", true}});
    const auto sounds = r.Find("audio", {{"obj", cCourse + "Machine"}});
    // Exactly one sound in the whole run also shows that arriving at the machine didn't start it.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_GT(pressed, arrived);
    // Exact equality, because the sound has to start in the very tick of the press, not a frame
    // later.
    EXPECT_EQ(sounds[0]["t"].get<double>(), pressed);
    EXPECT_EQ(sounds[0]["clip"], "WashingMachine");
    EXPECT_EQ(r.First("enabled", {{"obj", cCourse + "Machine"}, {"comp", "StateAnimator"}, {"on", true}}),
              pressed);
}

TEST(ChoreCourse, TheBusCutFadesAtOneTwoSixAndSevenSecondsAfterEntry) {
    const CourseRun& r = Played();
    const double entered = r.Entered("BusStop");
    // Only switches within 7.5 s of the entry are collected, half a second past the last expected
    // one, so other uses of the same image during the course don't count.
    std::vector<std::pair<double, bool>> fades;
    for (const auto& e : r.Find("active", {{"obj", "Canvas/FadeImage"}}))
        if (e["t"].get<double>() > entered && e["t"].get<double>() < entered + 7.5)
            fades.emplace_back(e["t"].get<double>() - entered, e["on"].get<bool>());
    const std::vector<std::pair<double, bool>> expected = {{1, true}, {2, false}, {6, true}, {7, false}};
    ASSERT_EQ(fades.size(), expected.size());
    for (size_t i = 0; i < fades.size(); ++i) {
        // An entry at 20.00 s and a switch at 21.01 s give 1.01, which is within 1/60 s (about
        // 0.017) of the expected 1.
        EXPECT_NEAR(fades[i].first, expected[i].first, cFrame) << i;
        EXPECT_EQ(fades[i].second, expected[i].second) << i;
    }
    const double busShown = r.First("active", {{"obj", cCourse + "SchoolBus"}, {"on", true}});
    EXPECT_NEAR(busShown - entered, 2.0, cFrame) << "the bus shows between the fades";
}

TEST(ChoreCourse, TheKitchenDoorsBoolsAreClearedFourSecondsAfterEntry) {
    const CourseRun& r = Played();
    const double entered =
        r.First("trigger",
                {{"obj", cCourse + "KitchenDoor/DoorTrigger"}, {"other", "Players/Mom"}, {"phase", "enter"}});
    // Without this check, a door that was never reached would give -1 for both the entry and the
    // opening, and the equality below would hold.
    ASSERT_GE(entered, 0.0);
    EXPECT_EQ(r.First("anim", {{"obj", cCourse + "KitchenDoor"}, {"bool", "Open"}, {"value", true}}),
              entered);
    const double cleared =
        r.First("anim", {{"obj", cCourse + "KitchenDoor"}, {"bool", "Open"}, {"value", false}});
    EXPECT_NEAR(cleared - entered, 4.0, cFrame);
}

TEST(ChoreCourse, EatingPlaysTheEatingClipOnThePlayersModel) {
    const CourseRun& r = Played();
    EXPECT_FALSE(r.Find("anim", {{"obj", "Players/Mom/Model"}, {"play", "Eating"}}).empty());
}

TEST(ChoreCourse, EndsWithTheLevelSuccessSequenceAndItsPanelThreeSecondsLater) {
    const CourseRun& r = Played();
    const double success = r.First("log", {{"msg", "Success Fun"}});
    ASSERT_GT(success, 0.0);
    EXPECT_NEAR(success - r.Entered("Celebrate"), 1.0, cFrame) << "the celebration's animator mode waits 1 s";
    const double panel = r.First("active", {{"obj", "Canvas/SuccessBox"}, {"on", true}});
    EXPECT_NEAR(panel - success, 3.0, cFrame);
    // The sequence must not start a second time while the player stays at the last step.
    EXPECT_EQ(r.Find("log", {{"msg", "Success Fun"}}).size(), 1u);
    EXPECT_LT(r.First("active", {{"obj", "Canvas/FailedBox"}, {"on", true}}), 0.0) << "no hazard was met";
}

}  // namespace
}  // namespace fd
