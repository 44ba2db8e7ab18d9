// The outdoor course played through the familyday program by its scripts: what the trace shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/Program.h"
#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

using nlohmann::json;

// One frame at 60 Hz, about 0.0167 s. A tolerance of half of it, about 0.0083 s, means "in that
// very frame".
constexpr double cFrame = 1.0 / 60.0;

// What a run traced, in trace order, with lookups that the tests use in place of walking the
// events. exitCode stays -1 until Play fills it in, so a Trace that was never played does not pass
// for a clean exit.
struct Trace {
    std::vector<json> events;
    int exitCode = -1;

    std::vector<json> Of(const std::string& kind) const {
        std::vector<json> out;
        for (const auto& e : events)
            if (e["kind"] == kind) out.push_back(e);
        return out;
    }
    /// The dump of `obj` at script time `t`.
    json Dump(const std::string& obj, double t) const {
        // The window of 0.02 s is a little over a frame, so a dump that lands one frame off its
        // script time is still found: asking for 6.1 accepts 6.09 or 6.11. The first match wins,
        // so dumps of one object must be spaced wider than the window.
        for (const auto& e : events)
            if (e["kind"] == "dump" && e["obj"] == obj && std::abs(e["t"].get<double>() - t) < 0.02) return e;
        ADD_FAILURE() << "no dump of " << obj << " at " << t;
        return json::object();
    }
    /// Time of the first event of `kind` whose fields include all of `match`.
    std::optional<double> First(const std::string& kind, const json& match, double after = -1.0) const {
        for (const auto& e : events) {
            // `after` is exclusive: an event at exactly that time is skipped. Callers who want the
            // events of a known moment therefore pass a time slightly before it, by half a frame
            // or 0.01 s. The default of -1 lets events at time 0 through.
            if (e["kind"] != kind || e["t"].get<double>() <= after) continue;
            bool all = true;
            for (auto& [k, v] : match.items())
                if (!e.contains(k) || e[k] != v) all = false;
            if (all) return e["t"].get<double>();
        }
        return std::nullopt;
    }
    // Matches as First does, but over the whole run with no time bound, which is how the tests
    // show that something happened exactly once.
    int Count(const std::string& kind, const json& match) const {
        int n = 0;
        for (const auto& e : events) {
            if (e["kind"] != kind) continue;
            bool all = true;
            for (auto& [k, v] : match.items())
                if (!e.contains(k) || e[k] != v) all = false;
            n += all ? 1 : 0;
        }
        return n;
    }
};

// Plays `script` in the OutdoorCourse scene and returns its trace. `filter` has to list each event
// kind the test will look up: a test that starts checking "store" events, say, must add "store"
// here too.
Trace Play(const std::string& script, const std::string& filter) {
    // Every test of a suite runs in its own process, each playing the suite's script again: a folder of
    // the process's own keeps one process from removing the settings another is saving.
    const test::TempDir dataDir("fd_outdoor");
    test::TracedRun run;
    Trace r;
    r.exitCode = run.Go(test::ScriptedRunArgs("OutdoorCourse", script, filter, dataDir.path));
    r.events = std::move(run.trace);
    return r;
}

glm::vec3 Pos(const json& dump) {
    return {dump["pos"][0].get<float>(), dump["pos"][1].get<float>(), dump["pos"][2].get<float>()};
}

// Used in failure messages, where the dump may be the empty object that Trace::Dump returns when
// it finds nothing; hence find and the "?" fallback. The name comes out as JSON, quotes included.
std::string NameOf(const json& dump) {
    const auto obj = dump.find("obj");
    return obj != dump.end() ? obj->dump() : "?";
}

// A component without a "fields" entry gives an empty object quietly, while a component that is
// not there at all also fails the test.
json Fields(const json& dump, const std::string& type) {
    for (const auto& c : dump["components"])
        if (c["type"] == type) return c.value("fields", json::object());
    ADD_FAILURE() << NameOf(dump) << " has no " << type;
    return json::object();
}

bool Enabled(const json& dump, const std::string& type) {
    for (const auto& c : dump["components"])
        if (c["type"] == type) return c["enabled"].get<bool>();
    // The failure is recorded besides returning false, so that an EXPECT_FALSE on a component that
    // does not exist cannot pass unnoticed.
    ADD_FAILURE() << NameOf(dump) << " has no " << type;
    return false;
}

// ---------------------------------------------------------------- the street

class Street : public ::testing::Test {
protected:
    // The drive is played once for the suite and its tests only read the result. It is held by a
    // static pointer because gtest makes a new fixture object for each test.
    static void SetUpTestSuite() {
        sRun = new Trace(Play("outdoor_drive.script", "log,trigger,dump,active,enabled,destroy,store"));
    }
    static void TearDownTestSuite() {
        delete sRun;
        sRun = nullptr;
    }
    const Trace& R() const { return *sRun; }
    /// The driving set (chase camera, driving canvas, car controller on; walking camera and player off)
    /// switched at time `t`, on or off.
    void ExpectDrivingSwitched(double t, bool driving) const {
        // True when the first matching event from half a frame before `t` onwards is also less
        // than half a frame after it. The run switches the set several times, so for t = 8.0 the
        // switch at 2.0 is passed over, and one at 8.1 would be found but refused.
        const auto at = [&](const char* kind, const json& m) {
            const auto when = R().First(kind, m, t - cFrame / 2);
            return when && std::abs(*when - t) < cFrame / 2;
        };
        // The car controller is left out of this check and looked at by the tests themselves,
        // because the exit at the last marker leaves it on.
        EXPECT_TRUE(at("active", {{"obj", "Cameras/DriveCamera"}, {"on", driving}})) << t;
        EXPECT_TRUE(at("active", {{"obj", "Cameras/MoveCamera"}, {"on", !driving}})) << t;
        EXPECT_TRUE(at("enabled", {{"obj", "Canvas/DriveCanvas"}, {"comp", "Canvas"}, {"on", driving}})) << t;
        EXPECT_TRUE(at("active", {{"obj", "Mom"}, {"on", !driving}})) << t;
    }
    static Trace* sRun;
};
Trace* Street::sRun = nullptr;

TEST_F(Street, TheCarEnterButtonPutsThePlayerInTheDrivingSetAndTheDestinationTakesHerOutHalfASecondLater) {
    ASSERT_EQ(R().exitCode, 0);
    ASSERT_TRUE(R().First("active", {{"obj", "Canvas/CarEnterButton1"}, {"on", true}}))
        << "the button shows while the player stands in the checkpoint";
    ExpectDrivingSwitched(2.0, true);
    EXPECT_TRUE(R().First("enabled", {{"obj", "Car"}, {"comp", "CarController"}, {"on", true}}));

    // The arrival time is read from the trace, since it depends on how the car drives; what
    // follows is checked as an offset from it.
    const auto arrival =
        R().First("trigger", {{"obj", "Level00/Destination"}, {"other", "Car"}, {"phase", "enter"}});
    ASSERT_TRUE(arrival) << "the car drove into the destination";
    ExpectDrivingSwitched(*arrival + 0.5, false);
    // Searched from the start of the run, so a controller switched off any earlier than the exit
    // would be found first and fail the comparison.
    const auto off = R().First("enabled", {{"obj", "Car"}, {"comp", "CarController"}, {"on", false}});
    ASSERT_TRUE(off);
    EXPECT_NEAR(*off, *arrival + 0.5, cFrame / 2) << "the controller is switched off when she gets out";
    EXPECT_TRUE(R().First("destroy", {{"obj", "Level00/Destination"}}));
    EXPECT_TRUE(R().First("active", {{"obj", "Level00/KerbCheckpoint"}, {"on", true}}))
        << "the level goes on";

    const glm::vec3 mom = Pos(R().Dump("Mom", 6.1));
    EXPECT_NEAR(mom.x, 9.0f, 1e-3f);
    EXPECT_NEAR(mom.z, 28.0f, 1e-3f) << "put back at the drop-off";
}

TEST_F(Street, OutOfTheCarItStandsFrozenAndSilentUntilTheNextCarEntry) {
    const json stopped = R().Dump("Car", 6.1);
    EXPECT_EQ(Fields(stopped, "RigidBody")["constraints"], "FreezeAll");
    EXPECT_EQ(Fields(stopped, "CarController")["maxVolume"], 0.0);
    EXPECT_EQ(Fields(stopped, "CarController")["minVolume"], 0.0);
    EXPECT_FALSE(Enabled(stopped, "CarController"));
    // Compared exactly, so the slightest drift shows. The script time 8.0 is also the moment of
    // the next entry, making this the longest wait the car can be held to.
    EXPECT_EQ(Pos(R().Dump("Car", 8.0)), Pos(stopped)) << "held where it stopped";

    const json again = R().Dump("Car", 9.0);
    EXPECT_EQ(Fields(again, "RigidBody")["constraints"], "None");
    EXPECT_TRUE(Enabled(again, "CarController"));
    ExpectDrivingSwitched(8.0, true);
    // More than 8 units in the two seconds between the dumps, so an average above 4 units a
    // second.
    EXPECT_GT(Pos(R().Dump("Car", 11.0)).z - Pos(again).z, 8.0f) << "driven on up the street";
}

TEST_F(Street, TheLastMarkerEndsTheLevelOneSecondAfterArrivalWithThePanelThreeSecondsLater) {
    const auto arrival =
        R().First("trigger", {{"obj", "Level00/Parti2Marker"}, {"other", "Car"}, {"phase", "enter"}});
    ASSERT_TRUE(arrival);
    // Here she gets out in the frame of the arrival itself, not half a second later as at the
    // first destination.
    ExpectDrivingSwitched(*arrival, false);
    for (const char* control : {"Canvas/Joystick", "Canvas/TrackPad", "Canvas/SprintButton"}) {
        const auto on = R().First("active", {{"obj", control}, {"on", true}}, *arrival - cFrame / 2);
        ASSERT_TRUE(on) << control;
        EXPECT_NEAR(*on, *arrival, cFrame / 2) << control << " comes back with the player";
    }
    EXPECT_TRUE(R().First("destroy", {{"obj", "Level00/Parti2Marker"}}));

    const auto success = R().First("log", {{"msg", "Success Fun"}});
    ASSERT_TRUE(success);
    // The times chain: success one second after the arrival, the panel three after the success, so
    // about four after the arrival.
    EXPECT_NEAR(*success, *arrival + 1.0, cFrame);
    EXPECT_EQ(R().Count("log", {{"msg", "Success Fun"}}), 1);
    const auto panel = R().First("active", {{"obj", "Canvas/SuccessBox"}, {"on", true}});
    ASSERT_TRUE(panel);
    EXPECT_NEAR(*panel, *success + 3.0, cFrame);
    EXPECT_TRUE(R().First("store", {{"key", "Level"}, {"value", 1}}));

    const glm::vec3 mom = Pos(R().Dump("Mom", 12.5));
    EXPECT_NEAR(mom.x, 9.0f, 1e-3f);
    EXPECT_NEAR(mom.z, 56.0f, 1e-3f) << "at the second drop position";
    const json car = R().Dump("Car", 13.5);
    EXPECT_EQ(Pos(R().Dump("Car", 17.0)), Pos(car)) << "frozen at the marker";
    EXPECT_EQ(Fields(car, "RigidBody")["constraints"], "FreezeAll");
    // nlohmann::json compares numbers by value, so these hold whether the trace writes 1 or 1.0.
    const json sound = Fields(car, "CarController");
    EXPECT_EQ(sound["maxPitch"], 1.0);
    EXPECT_EQ(sound["minPitch"], 0.0);
    EXPECT_EQ(sound["maxVolume"], 0.0);
    EXPECT_EQ(sound["minVolume"], 0.0);
    EXPECT_TRUE(Enabled(car, "CarController")) << "this exit leaves the controller on";
}

// ---------------------------------------------------------------- football

TEST(Football, FourPressesSendTheBallToEachKidAndBackThenTheLevelEnds13SecondsAfterTheLast) {
    const Trace r = Play("outdoor_football.script", "log,dump,active,click");
    ASSERT_EQ(r.exitCode, 0);
    const glm::vec3 kid1(-34, 0.25f, 8), kid2(-26, 0.25f, 8), kicker(-30, 0.02f, 2);
    // The script lets go of the walk axis one frame after she is placed: one frame's step, 0.1 m.
    EXPECT_LT(glm::distance(Pos(r.Dump("Mom", 1.5)), kicker), 0.11f) << "placed at the kicking position";

    // One kick: the script time of the button press and where the ball should go. The times repeat
    // those in the script, so the two have to change together.
    struct Pass {
        double press;
        glm::vec3 kid;
    };
    const Pass passes[] = {{2.0, kid1}, {13.5, kid2}, {26.0, kid1}, {38.5, kid2}};
    for (const auto& p : passes) {
        EXPECT_TRUE(r.First("click", {{"obj", "Canvas/ActionButton"}, {"accepted", true}}, p.press - 0.01))
            << "press at " << p.press;
        // For the press at 2.0 the ball is looked at at 7.9, while with the kid, and at 12.9, once
        // returned, still ahead of the next press at 13.5.
        EXPECT_LT(glm::distance(Pos(r.Dump("Level00/Ball", p.press + 5.9)), p.kid), 0.5f)
            << "at the kid before the kick back, press at " << p.press;
        // Only x and z are compared, leaving the height of the ball out of it.
        const glm::vec3 back = Pos(r.Dump("Level00/Ball", p.press + 10.9));
        EXPECT_LT(glm::distance(glm::vec2(back.x, back.z), glm::vec2(kicker.x, kicker.z)), 1.0f)
            << "back at the player, press at " << p.press;
    }
    // Between two passes the button shows; after the last it stays hidden.
    EXPECT_EQ(r.Count("active", {{"obj", "Canvas/ActionButton"}, {"on", true}}), 4);
    EXPECT_EQ(r.Count("active", {{"obj", "Canvas/ActionButton"}, {"on", false}}), 4);

    const auto success = r.First("log", {{"msg", "Success Fun"}});
    ASSERT_TRUE(success);
    EXPECT_NEAR(*success, 38.5 + 13.0, cFrame);
    EXPECT_EQ(r.Count("log", {{"msg", "Success Fun"}}), 1);
}

// ---------------------------------------------------------------- walkers

TEST(Walkers, TheFirstLoopsItsWaypointsAroundTheWallAndTheSecondStopsAtTheWallVolume) {
    const Trace r = Play("outdoor_walkers.script", "dump,active,trigger");
    ASSERT_EQ(r.exitCode, 0);
    // The points are (x, z) pairs, matched against the ground position of each dump.
    const std::pair<char, glm::vec2> waypoints[] = {{'A', {-10, -25}}, {'B', {10, -25}}, {'C', {0, -38}}};
    std::string visits;
    bool wentAroundTheWall = false;
    for (const auto& d : r.Of("dump")) {
        if (d["obj"] != "Level00/Walker1") continue;
        const glm::vec3 p = Pos(d);
        // The obstacle covers x -1..1, z -29..-21.
        EXPECT_FALSE(p.x > -1.0f && p.x < 1.0f && p.z > -29.0f && p.z < -21.0f)
            << "inside the wall at t=" << d["t"] << ": " << p.x << ", " << p.z;
        // Either side of the wall is a way round it: the two are equally short.
        const bool besideBelow = p.z <= -29.0f && p.z > -31.0f, besideAbove = p.z >= -21.0f && p.z < -19.0f;
        // A strip two units deep on either side of the wall, over its width: z from -31 to -29, or
        // from -21 to -19.
        if (std::abs(p.x) < 1.0f && (besideBelow || besideAbove)) wentAroundTheWall = true;
        // A letter is added on coming within 1.2 units of a waypoint, unless it is already the
        // last one, so dumps near A, A, B, C, A give "ABCA". The empty test guards back(), which
        // needs at least one character.
        for (const auto& [name, at] : waypoints)
            if (glm::distance(glm::vec2(p.x, p.z), at) < 1.2f && (visits.empty() || visits.back() != name))
                visits += name;
    }
    // Only the first four visits are compared, as the walker may go on looping until the run ends.
    // Fewer visits give a shorter string, which fails.
    EXPECT_EQ(visits.substr(0, 4), "ABCA") << "all visits: " << visits;
    EXPECT_TRUE(wentAroundTheWall) << "the way from A to B goes around the wall";

    const auto swap = r.First("trigger", {{"obj", "Level00/WallVolume"}, {"other", "Level00/Walker2"}});
    ASSERT_TRUE(swap);
    // Both halves of the swap are searched from half a frame before the trigger, so that events of
    // the same frame count.
    EXPECT_TRUE(r.First("active", {{"obj", "Level00/StandingWoman2"}, {"on", true}}, *swap - cFrame / 2));
    EXPECT_TRUE(r.First("active", {{"obj", "Level00/Walker2"}, {"on", false}}, *swap - cFrame / 2));
    const glm::vec3 stopped = Pos(r.Dump("Level00/Walker2", 4.0));
    EXPECT_LT(stopped.x, 0.0f) << "it never got past the volume";
    EXPECT_FALSE(r.Dump("Level00/Walker2", 4.0)["active"].get<bool>());
    EXPECT_TRUE(r.Dump("Level00/StandingWoman2", 4.0)["active"].get<bool>());
}

// ---------------------------------------------------------------- the race and the passengers

TEST(Race, WalkingIntoTheStartSwapsTheKidsAndTheLevelEndsNineSecondsLater) {
    const Trace r = Play("outdoor_race.script", "log,trigger,dump,active");
    ASSERT_EQ(r.exitCode, 0);
    const auto entry =
        r.First("trigger", {{"obj", "Level00/RaceStart"}, {"other", "Mom"}, {"phase", "enter"}});
    ASSERT_TRUE(entry);
    EXPECT_TRUE(r.Dump("Level00/RunningKid0", 1.6)["active"].get<bool>());
    EXPECT_FALSE(r.Dump("Level00/WaitingKid0", 1.6)["active"].get<bool>());
    // She lets go of the walk axis a frame after she is placed: one frame of walking, 0.1 m.
    EXPECT_NEAR(Pos(r.Dump("Mom", 1.6)).z, -8.0f, 0.11f) << "at the start position";
    const auto success = r.First("log", {{"msg", "Success Fun"}});
    ASSERT_TRUE(success);
    // Timed from the trigger event and not from a script time, so it holds whenever she walks in.
    EXPECT_NEAR(*success, *entry + 9.0, cFrame);
    EXPECT_EQ(r.Count("log", {{"msg", "Success Fun"}}), 1);
}

TEST(Passengers, AMomentInThePickUpStartsThemWalkingThenTheyBoardAndGetOffAtTheDropOff) {
    const Trace r = Play("outdoor_passengers.script", "trigger,dump,active,destroy,enabled");
    ASSERT_EQ(r.exitCode, 0);
    const auto entry = r.First("trigger", {{"obj", "Level00/PickUp"}, {"other", "Mom"}, {"phase", "enter"}});
    ASSERT_TRUE(entry);
    const auto walking = r.First("active", {{"obj", "Level00/WalkPassanger0"}, {"on", true}});
    const auto boarding = r.First("active", {{"obj", "Level00/Boarding"}, {"on", true}});
    ASSERT_TRUE(walking);
    ASSERT_TRUE(boarding);
    // Scheduled from the first stay, one physics step after the entry.
    EXPECT_NEAR(*walking - *entry, 1.0, 0.03);
    // Both delays run from the entry, so boarding opens half a second after the walk starts. The
    // tolerance of 0.03 s is just under two frames.
    EXPECT_NEAR(*boarding - *entry, 1.5, 0.03);
    EXPECT_TRUE(r.First("destroy", {{"obj", "Level00/PickUp"}}));
    const auto seated =
        r.First("trigger", {{"obj", "Level00/Boarding"}, {"other", "Mom"}, {"phase", "enter"}});
    ASSERT_TRUE(seated);
    // The search starts 0.01 s early because First skips events at exactly the time given.
    EXPECT_TRUE(r.First("enabled", {{"obj", "Canvas/DriveCanvas"}, {"comp", "Canvas"}, {"on", true}},
                        *seated - 0.01));
    EXPECT_TRUE(r.Dump("Car/SeatedPassanger0", 6.2)["active"].get<bool>());
    EXPECT_EQ(Fields(r.Dump("Car", 6.2), "RigidBody")["constraints"], "None") << "the car is released";
    EXPECT_FALSE(r.Dump("Level00/WalkPassanger0", 6.2)["active"].get<bool>());
    EXPECT_TRUE(r.Dump("Level00/DroppedPassanger0", 6.2)["active"].get<bool>());
}

}  // namespace
}  // namespace fd
