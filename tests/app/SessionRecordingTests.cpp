// A session recorded with --record replays to the same trace; --profile writes trace-event JSON.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/InputTap.h"
#include "app/SessionRecorder.h"
#include "support/Recorder.h"
#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

/// The recording without its opening comment lines.
std::string Body(const std::string& recording) {
    std::istringstream in(recording);
    std::string body;
    // A line is dropped only when the hash is its first character. Reading takes off the line end
    // and each kept line gets one back, so the text can be compared exactly.
    for (std::string line; std::getline(in, line);)
        if (line.rfind('#', 0) != 0) body += line + "\n";
    return body;
}

// Makes a chain of three runs: the hand-written script is recorded, that recording is played and
// recorded, and the second recording is played and recorded again. All three traces must be equal,
// and the last two recordings must match line for line.
TEST(SessionRecording, AHeadlessScriptedRunRecordedReplaysToTheSameTraceAndARecordingRecordsItselfAlike) {
    TempDir dir("fd_record");
    // Pointer presses through the router onto the task panel's OK button, walking by axis, and
    // commands that are no input (dump) copied as written.
    WriteFile(dir.path / "walk.script",
              "0.5 pointer down mouse 640 516\n"
              "0.55 pointer up mouse 640 516\n"
              "1 axis Vertical 1\n"
              "1 axis Horizontal -0.5\n"
              "2.5 axis Vertical 0\n"
              "2.5 axis Horizontal 0\n"
              "2.6 dump Players/Mom\n"
              "2.7 key W down\n"
              "2.9 key W up\n"
              "3 quit\n");
    const fs::path first = dir.path / "first.script", second = dir.path / "second.script",
                   third = dir.path / "third.script";
    // Shared by the three runs, so they differ only in script, recording and data folder. The
    // window size matters: the pointer lines aim at the OK button's place on a 1280 x 720 screen.
    const std::vector<std::string> flags = {"--headless", "--scene",  "MainScene", "--set", "Level=0",
                                            "--window",   "1280x720", "--trace",   "-"};
    // Each run has its own data folder, so nothing one run stores there can change the next and
    // spoil the comparison. The whole run is returned because the checks need both its raw output
    // and its parsed events.
    auto run = [&](const fs::path& script, const fs::path& record, const std::string& data) {
        std::vector<std::string> args = flags;
        args.insert(args.end(), {"--script", script.string(), "--record", record.string(), "--data-dir",
                                 (dir.path / data).string()});
        auto r = std::make_unique<TracedRun>();
        EXPECT_EQ(r->Go(args), 0) << r->err.str();
        return r;
    };
    // The order is fixed: each run plays the file that the run before it wrote.
    const auto played = run(dir.path / "walk.script", first, "a");
    const auto replayed = run(first, second, "b");
    const auto again = run(second, third, "c");

    // Guards the comparisons that follow, since three empty traces would be equal as well.
    EXPECT_GT(played->trace.size(), 20u);
    EXPECT_EQ(played->out.str(), replayed->out.str()) << "the replay's trace is the recorded run's";
    EXPECT_EQ(played->out.str(), again->out.str());
    // A replay's clock is the sum of the recorded steps, so a recording of it writes the same times
    // to the last digit (the first run's clock was counted in frames, which rounds differently).
    EXPECT_EQ(Body(ReadFile(second)), Body(ReadFile(third)));
    // The panel's OK was pressed through the pointer path and the walk moved the player.
    EXPECT_GE(played->Find({{"kind", "click"}, {"obj", "Canvas/InfoBox/OKButton"}, {"accepted", true}}), 0);
    const auto dumps = played->All({{"kind", "dump"}, {"obj", "Players/Mom"}});
    ASSERT_EQ(dumps.size(), 1u);

    const std::string recording = ReadFile(first);
    EXPECT_NE(recording.find("--scene MainScene --set Level=0 --window 1280x720"), std::string::npos)
        << "the first lines name the scene and the flags to replay with";
    // The frame length 1/60 is written with enough digits to read back as the same double. A
    // shorter 0.0167 would make the replay's clock drift away from the recorded one.
    EXPECT_NE(recording.find("0 step 0.016666666666666666\n"), std::string::npos);
    EXPECT_NE(recording.find("0.016666666666666666 screen 1280 720\n"), std::string::npos);
    EXPECT_NE(recording.find(" pointer down mouse 640 516\n"), std::string::npos);
    EXPECT_NE(recording.find(" axis Horizontal -0.5\n"), std::string::npos);
    EXPECT_NE(recording.find(" dump Players/Mom\n"), std::string::npos);
    EXPECT_NE(recording.find(" key W down\n"), std::string::npos);
    EXPECT_NE(recording.find(" quit\n"), std::string::npos);
    // The last line must be the end command, which stops a replay where the recording stopped.
    EXPECT_EQ(recording.substr(recording.size() - 4), "end\n");
}

// Drives the recorder and the tap by hand, without the program, so that the whole recording is
// short enough to compare as one text.
TEST(SessionRecording, ADragThatLooksAroundIsRecordedAsTheLookAxesTheFeedWroteAndBackToZero) {
    TempDir dir("fd_record_look");
    WorldFixture f;
    SessionRecorder recorder;
    ASSERT_TRUE(recorder.Open(dir.path / "look.script"));
    InputTap tap(f.world);
    tap.SetRecorder(&recorder);
    // Half a second is exact in binary, so the sums of frame times are exact and print as short
    // numbers.
    const double dt = 0.5;
    // One frame in the order the recorder needs: start it with its time, length and screen size,
    // feed the events, let the tap settle the look axes, then close it. EndEvents must come before
    // EndFrame so that its axis changes belong to this frame.
    auto frame = [&](int n, auto events) {
        recorder.StartFrame(n * dt, dt, {1280, 720});
        events();
        tap.EndEvents();
        recorder.EndFrame();
    };
    frame(0, [&] { tap.Drag(10.0f, 0.0f); });
    frame(1, [&] { tap.Drag(10.0f, 0.0f); });  // the same look again: the axis keeps its value
    // The first frame without a drag brings the axis back to 0. The second has nothing left to
    // change and must add no line.
    frame(2, [] {});
    frame(3, [] {});
    // Writes the end line, so it has to come before the file is read.
    recorder.Finish();
    const std::string body = Body(ReadFile(dir.path / "look.script"));
    // Step lines carry a frame's start, and input lines its end. Frame 0 runs from 0 to 0.5, so
    // its drag is written at 0.5; frame 1 repeats the value and writes nothing; frame 2 ends at
    // 1.5, where the zero is written; four frames of 0.5 end at 2. The screen size is written once
    // because it does not change.
    EXPECT_EQ(body, "0 step 0.5\n0.5 screen 1280 720\n0.5 axis \"Mouse X\" 1\n1.5 axis \"Mouse X\" 0\n2 end\n");
    EXPECT_EQ(f.world.GetInput().GetAxis(InputAxis::MouseX), 0.0f);
}

// A step line holds from its time until the next one replaces it. No frame or time limit is
// passed, so the end line is what stops this run.
TEST(SessionRecording, StepLinesSetTheFramesLengthsAndEndStopsTheRunWithoutATraceLine) {
    TempDir dir("fd_steps");
    WriteFile(dir.path / "steps.script",
              "0 step 0.1\n"
              "0.3 step 0.05\n"
              "0.5 end\n");
    TracedRun r;
    ASSERT_EQ(
        r.Go({"--headless", "--scene", "MainScene", "--set", "Level=0", "--script",
              (dir.path / "steps.script").string(), "--data-dir", (dir.path / "d").string(), "--trace", "-"}),
        0)
        << r.err.str();
    // Three frames of 0.1 s, then four of 0.05 s: the last one reaches 0.5 s, where the run ends.
    std::set<std::uint64_t> frames;
    double last = 0.0;
    for (const json& e : r.trace) {
        frames.insert(e["f"].get<std::uint64_t>());
        last = e["t"].get<double>();
        EXPECT_NE(e["kind"], "quit");
    }
    // The set is sorted, so its last element is the highest frame number in the trace: 3 + 4 = 7.
    EXPECT_EQ(*frames.rbegin(), 7u);
    // The small allowance covers rounding, since 0.1 and 0.05 have no exact binary form and their
    // sum may miss 0.5 slightly.
    EXPECT_LE(last, 0.5 + 1e-6);
}

// Both cases run with the same flags and the same press, and only the screen line differs, so it
// alone decides whether the button is hit.
TEST(SessionRecording, AScreenLineReadsPointerPointsAgainstTheRecordedWindowsSizeInPlaceOfWindow) {
    TempDir dir("fd_screen");
    const std::string press = "0.5 pointer down mouse 640 516\n0.55 pointer up mouse 640 516\n";
    struct Case {
        std::string script;
        bool pressed;
    };
    // The OK button's middle on a 1280 x 720 screen is off the 640 x 360 one the flags give.
    for (const Case& c : {Case{"0 screen 1280 720\n" + press, true}, Case{press, false}}) {
        WriteFile(dir.path / "s.script", c.script + "1 quit\n");
        TracedRun r;
        ASSERT_EQ(r.Go({"--headless", "--scene", "MainScene", "--set", "Level=0", "--window", "640x360",
                        "--script", (dir.path / "s.script").string(), "--data-dir", (dir.path / "d").string(),
                        "--trace", "-", "--trace-filter", "click"}),
                  0)
            << r.err.str();
        // Find gives a negative number when no event matches. Comparing the test with c.pressed
        // checks both ways: the click must be there with the screen line and absent without it.
        EXPECT_EQ(r.Find({{"kind", "click"}, {"obj", "Canvas/InfoBox/OKButton"}, {"accepted", true}}) >= 0,
                  c.pressed)
            << c.script;
    }
}

// On Linux /dev/full can be opened but refuses every write for lack of space, so the error appears
// only while writing. The run must still report it, by message and by exit code.
TEST(SessionRecording, ARecordingOrProfileThatCannotBeWrittenIsReportedWithExitCodeFour) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    TempDir dir("fd_full");
    for (const auto& [flag, message] : std::vector<std::pair<std::string, std::string>>{
             {"--record", "--record /dev/full: the recording could not be written"},
             {"--profile", "--profile /dev/full: the profile could not be written"}}) {
        TracedRun r;
        EXPECT_EQ(r.Go({"--headless", "--scene", "MainMenu", "--frames", "30", flag, "/dev/full",
                        "--data-dir", (dir.path / "d").string()}),
                  cExitOutputError);
        EXPECT_NE(r.err.str().find(message), std::string::npos) << r.err.str();
    }
}

// Reads the profile back in three passes: the form of each event, the number of events by name,
// and how the steps nest in time inside their frames.
TEST(FrameProfile, AHeadlessLevelWritesTraceEventJsonWithEveryStepOfEveryFrameAndTheSceneLoad) {
    TempDir dir("fd_profile");
    const fs::path file = dir.path / "profile.json";
    TracedRun r;
    ASSERT_EQ(r.Go({"--headless", "--scene", "MainScene", "--set", "Level=0", "--frames", "30", "--profile",
                    file.string(), "--data-dir", (dir.path / "d").string()}),
              0)
        << r.err.str();
    const json profile = json::parse(ReadFile(file));
    ASSERT_TRUE(profile.contains("traceEvents"));
    const json& events = profile["traceEvents"];
    ASSERT_TRUE(events.is_array());

    // The fields every event of the format carries, and a duration for each complete event.
    std::map<std::string, int> count;
    // Kept in file order, because the nesting check below uses the position in this list as the
    // frame's index.
    std::vector<json> frames;
    for (const json& e : events) {
        ASSERT_TRUE(e.contains("name") && e["name"].is_string()) << e;
        ASSERT_TRUE(e.contains("ph") && e["ph"].is_string()) << e;
        ASSERT_TRUE(e.contains("pid") && e["pid"].is_number_integer()) << e;
        ASSERT_TRUE(e.contains("tid") && e["tid"].is_number_integer()) << e;
        const std::string ph = e["ph"];
        ASSERT_TRUE(ph == "X" || ph == "M") << e;
        // Metadata events describe the process or thread and need no time or duration, so they
        // leave before those checks and are not counted.
        if (ph == "M") continue;
        ASSERT_TRUE(e.contains("ts") && e["ts"].is_number()) << e;
        ASSERT_TRUE(e.contains("dur") && e["dur"].is_number() && e["dur"].get<double>() >= 0.0) << e;
        ++count[e["name"]];
        if (e["name"] == "frame") frames.push_back(e);
    }
    for (const char* step : {"1. time", "2. starts and input", "3. physics", "4. update", "5. deferred runs",
                             "6. late update", "7. end of frame", "frame"})
        EXPECT_EQ(count[step], 30) << step;
    // Looking up a name that was never counted creates it with 0, so this also works when the
    // profile has no draw event at all.
    EXPECT_EQ(count["draw"], 0) << "a headless run draws nothing";
    ASSERT_EQ(count["scene load"], 1);
    for (const json& e : events)
        if (e["name"] == "scene load") {
            EXPECT_EQ(e["args"]["scene"], "MainScene");
            EXPECT_LT(e["ts"].get<double>(), frames.front()["ts"].get<double>()) << "loaded before frame 1";
        }
    // Each step lies inside its frame, and frames follow one another.
    std::size_t frame = 0;
    // A frame's event stands after the events of its steps in the file. The counter is thus the
    // number of frames already closed, and also the index of the frame that the current step
    // belongs to: steps before the first "frame" event are checked against frames[0].
    for (const json& e : events) {
        if (e["ph"] != "X" || e["name"] == "scene load") continue;
        if (e["name"] == "frame") {
            ++frame;
            continue;
        }
        // Stops the test if a step stands after the last frame event, where the index would run
        // past the list.
        ASSERT_LT(frame, frames.size());
        const double start = frames[frame]["ts"], end = start + frames[frame]["dur"].get<double>();
        // Times in this format are in microseconds, so the allowance of 1e-3 is one nanosecond,
        // enough for rounding in the written numbers.
        EXPECT_GE(e["ts"].get<double>() + 1e-3, start) << e;
        EXPECT_LE(e["ts"].get<double>() + e["dur"].get<double>(), end + 1e-3) << e;
    }
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i]["ts"].get<double>(), frames[i - 1]["ts"].get<double>());
}

}  // namespace
}  // namespace fd::test
