// Headless runs of a tiny scene driven by scripts: what the trace shows, what the store keeps on disk,
// and how bad object paths and bad settings files are handled.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "app/Program.h"
#include "engine/core/Reflection.h"
#include "engine/store/SettingsStore.h"
#include "game/GameTypes.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

namespace fd {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using json = nlohmann::json;

// Runs the whole program inside the test process on the small Tiny scene and checks what it leaves
// behind: trace events, the settings file, printed text and the exit code. A test makes a
// ProgramRun for its folder and streams, writes the script, then starts the program through Go, or
// through RunFamilyday with its own RunEnvironment when it needs a hook at launch. The trace file
// is read back after that call returns, and Of picks out the events of one kind. The runs share
// one type table, which RunTypes keeps alive for them.
const fs::path cScenes = fs::path(FD_TEST_DATA_DIR) / ".." / "app" / "data" / "scenes";

/// Saves a number, as the game's level and score code does; bound to a button in Tiny.scene.json.
class Saver : public Component {
public:
    // Describe registers Save as an operation under its own name, which is what lets a script line
    // such as "call GameController Saver.Save 40" reach it.
    FD_COMPONENT(Saver)
    static void Describe(TypeInfo<Saver>& t) { FD_OP(t, Save); }
    // The key is fixed, so tests recognise this write as a store event for "Score" and as that key
    // in settings.json.
    void Save(int value) { Store().SetInt("Score", value); }
};

/// The game's types with the test types and Saver: the table these runs give the program.
const TypeRegistry& RunTypes() {
    // Built on the first call and kept until the process ends, because the runs hand the program a
    // pointer to it; a table local to one run would have to outlive that run.
    static const TypeRegistry types = [] {
        TypeRegistry r = GameTypes();
        r.Register<test::Recorder>();
        r.Register<test::Thrower>();
        r.Register<Saver>();
        return r;
    }();
    return types;
}

// Expects one whole JSON value on each line: json::parse throws on a blank or cut-off line, so a
// damaged trace fails the test. A file that can't be opened gives an empty list instead, so
// callers check the size before they use front() or an index.
std::vector<json> ReadTrace(const fs::path& p) {
    std::vector<json> events;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
    return events;
}

// Keeps the trace's order, so index 0 is the earliest event of that kind. The events are const
// here, so each one must have a "kind" key; looking up an absent key in a const json object is not
// allowed.
std::vector<json> Of(const std::vector<json>& events, const std::string& kind) {
    std::vector<json> out;
    for (const auto& e : events)
        if (e["kind"] == kind) out.push_back(e);
    return out;
}

/// One run of the program on the test scenes; out and err are kept for the checks.
struct ProgramRun {
    TempDir dir;
    std::ostringstream out, err;
    // Go sets this; a test that calls RunFamilyday itself leaves it at -1 and must check the
    // returned code.
    int exitCode = -1;
    // A subfolder, so that the script and the trace lie beside the data folder. The program
    // refuses a trace path inside the data folder, so TracePath can't simply move in here.
    fs::path Data() const { return dir.path / "data"; }
    fs::path TracePath() const { return dir.path / "trace.jsonl"; }
    // The file name is fixed because the tests look for messages that begin with "run.script:" and
    // a line number.
    fs::path Script(const std::string& text) {
        WriteFile(dir.path / "run.script", text);
        return dir.path / "run.script";
    }
    // The environment holds pointers to this object's own streams, so what the program prints
    // stays readable in out and err after the call. The scene folder and type table are the same
    // for each run made this way.
    int Go(std::vector<std::string> args) {
        RunEnvironment env;
        env.types = &RunTypes();
        env.sceneDir = cScenes;
        env.out = &out;
        env.err = &err;
        exitCode = RunFamilyday(args, env);
        return exitCode;
    }
    // Reads the file again at each call, and finds something only if the run was given --trace
    // with TracePath().
    std::vector<json> Trace() const { return ReadTrace(TracePath()); }
};

TEST(HeadlessRun, ScriptClicksPlacesAndDumpsAndTheStoreReachesDisk) {
    ProgramRun run;
    // A time with a plus sign counts from the line before: "+0.5" after 0.5 places the crate at
    // 1.0 s, and "+0" dumps it at that same time, after the move. The last click, at 3 s, comes
    // after the quit at 2.5 s and so must leave no event.
    const fs::path script = run.Script(
        "0.5 click Canvas/InfoBox/OKButton\n"
        "+0.5 place Shelf/Crate 4 5 6 90\n"
        "+0 dump Shelf/Crate\n"
        "1.5 click LockedButton\n"
        "2 call GameController Saver.Save 40\n"
        "2.5 quit\n"
        "3 click Canvas/InfoBox/OKButton\n");
    ASSERT_EQ(run.Go({"--headless", "--scene", "Tiny", "--data-dir", run.Data().string(), "--set", "Level=11",
                      "--script", script.string(), "--trace", run.TracePath().string(), "--seconds", "5"}),
              0)
        << run.err.str();
    const auto trace = run.Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front()["kind"], "scene");
    EXPECT_EQ(trace.front()["name"], "Tiny");

    const auto clicks = Of(trace, "click");
    ASSERT_EQ(clicks.size(), 2u) << "the click after quit never happens";
    EXPECT_EQ(clicks[0]["obj"], "Canvas/InfoBox/OKButton");
    EXPECT_EQ(clicks[0]["accepted"], true);
    // Frames last 1/60 s by default, so 0.5 s is frame 30, the call at 2 s is frame 120 and the
    // quit at 2.5 s is frame 150.
    EXPECT_EQ(clicks[0]["f"], 30) << "delivered in the frame that reaches 0.5 s";
    EXPECT_DOUBLE_EQ(clicks[0]["t"].template get<double>(), 0.5);
    // The script gave just the name LockedButton; the trace shows the full path it was resolved
    // to.
    EXPECT_EQ(clicks[1]["obj"], "Canvas/InfoBox/LockedButton");
    // A refused click is still traced, but with accepted false.
    EXPECT_EQ(clicks[1]["accepted"], false);

    const auto stores = Of(trace, "store");
    // One store from the OK button and one from the scripted call. The Level=11 given with --set
    // makes no store event, though it does reach the disk.
    ASSERT_EQ(stores.size(), 2u);
    // Compares the whole event, so an added or renamed field fails here too. The 12 comes from the
    // button's binding in the scene, not from the script.
    EXPECT_EQ(stores[0], (json{{"t", 0.5}, {"f", 30}, {"kind", "store"}, {"key", "Score"}, {"value", 12}}));
    EXPECT_EQ(stores[1]["value"], 40);
    EXPECT_EQ(stores[1]["f"], 120);

    const auto dumps = Of(trace, "dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["obj"], "Shelf/Crate");
    // The integers match even if the trace holds floating-point numbers, since the JSON library
    // compares numbers by value.
    EXPECT_EQ(dumps[0]["pos"], json::array({4, 5, 6}));
    EXPECT_EQ(dumps[0]["rot"], json::array({0, 90, 0}));
    EXPECT_EQ(dumps[0]["active"], true);
    EXPECT_EQ(dumps[0]["components"], json::array());

    const auto quits = Of(trace, "quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0]["f"], 150);
    EXPECT_EQ(trace.back()["f"], 150) << "nothing runs after the quit frame";

    std::vector<std::string> warnings;
    // Opening the folder again works without a warning only if the program has let go of it; a
    // folder still in use would be reported, as the test with a second copy shows.
    SettingsStore saved = SettingsStore::Open(run.Data(), warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(saved.GetInt("Level"), 11) << "--set is saved";
    EXPECT_EQ(saved.GetInt("Score"), 40);
}

TEST(HeadlessRun, PlacedObjectDumpsWorldPoseUnderARotatedParent) {
    ProgramRun run;
    // Shelf sits at (0,1,0) turned 90 degrees; its Crate is 2 m ahead of it, so at (2,1,0) in the world.
    const fs::path script = run.Script("0 dump Shelf/Crate\n0 place Shelf 0 0 0\n+0 dump Shelf/Crate\n");
    // All three script lines are due at time 0, so a single frame is enough to run them in order:
    // dump, move the parent, dump again.
    ASSERT_EQ(run.Go({"--scene", "Tiny", "--data-dir", run.Data().string(), "--script", script.string(),
                      "--trace", run.TracePath().string(), "--trace-filter", "dump", "--frames", "1"}),
              0);
    const auto trace = run.Trace();
    ASSERT_EQ(trace.size(), 2u) << "the filter keeps dumps only";
    EXPECT_EQ(trace[0]["pos"], json::array({2, 1, 0}));
    // The crate's yaw in the world is the shelf's 90 degrees.
    EXPECT_EQ(trace[0]["rot"], json::array({0, 90, 0}));
    // The place line gave no angle, and the shelf keeps its 90 degrees: the crate is still 2 m
    // along x. Had the turn been reset to 0, the crate would be at (0,0,2).
    EXPECT_EQ(trace[1]["pos"], json::array({2, 0, 0}));
}

TEST(HeadlessRun, UnknownOrAmbiguousPathIsReportedAndTheRunGoesOnToExitTwo) {
    ProgramRun run;
    // Canvas/StartButton is in another scene file of the folder, so it is only looked for as it runs.
    const fs::path script = run.Script(
        "0.1 click Canvas/StartButton\n"
        "0.2 dump Crate\n"
        "0.3 click Shelf\n"
        "0.4 call Canvas Saver.Save 1\n"
        "1 click Canvas/InfoBox/OKButton\n");
    // The log's warnings and errors are echoed to the process's stderr.
    testing::internal::CaptureStderr();
    const int exitCode = run.Go({"--scene", "Tiny", "--data-dir", run.Data().string(), "--script",
                                 script.string(), "--trace", run.TracePath().string(), "--seconds", "2"});
    const std::string stderrText = testing::internal::GetCapturedStderr();
    // Lines that fail while the run is going don't stop it, but they turn the final exit code into
    // 2.
    EXPECT_EQ(exitCode, 2);
    const auto logs = Of(run.Trace(), "log");
    std::vector<std::string> errors;
    for (const auto& l : logs)
        if (l["level"] == "error") errors.push_back(l["msg"]);
    // One error for each of the first four lines, in script order, so the index matches the line
    // number less one.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("run.script:1: click Canvas/StartButton: no object at this path"),
              std::string::npos)
        << errors[0];
    // A bare name must fit exactly one object. "Crate" fits two, while the path Shelf/Crate used
    // by other tests picks one.
    EXPECT_NE(errors[1].find("run.script:2: dump Crate: 2 objects have this name"), std::string::npos)
        << errors[1];
    EXPECT_NE(errors[2].find("run.script:3: click Shelf: the object has no Button"), std::string::npos)
        << errors[2];
    EXPECT_NE(errors[3].find("run.script:4: call Canvas: the object has no Saver component"),
              std::string::npos)
        << errors[3];
    EXPECT_EQ(Of(run.Trace(), "click").size(), 1u) << "the later click still happens";
    EXPECT_NE(stderrText.find("error: script " + (run.dir.path / "run.script").string() +
                              ":1: click Canvas/StartButton"),
              std::string::npos)
        << "errors reach stderr too: " << stderrText;
}

TEST(HeadlessRun, SettingsFileIsWrittenOnlyWhenSomethingWasStored) {
    {
        ProgramRun run;
        ASSERT_EQ(run.Go({"--scene", "Tiny", "--data-dir", run.Data().string(), "--frames", "3"}), 0);
        EXPECT_TRUE(fs::is_directory(run.Data()));
        // The data folder is made at any rate, but a run that stored nothing leaves no file in it.
        EXPECT_FALSE(fs::exists(run.Data() / "settings.json"));
    }
    {
        ProgramRun run;
        ASSERT_EQ(run.Go({"--scene", "Tiny", "--data-dir", run.Data().string(), "--set", "Sound=0",
                          "--frames", "3"}),
                  0);
        // A value of 0 is saved like any other, and the file holds nothing besides the key that
        // was set.
        EXPECT_EQ(json::parse(ReadFile(run.Data() / "settings.json")), (json{{"Sound", 0}}));
    }
}

TEST(HeadlessRun, CorruptSettingsFileIsMovedAsideReportedAndTheRunGoesOn) {
    ProgramRun run;
    fs::create_directories(run.Data());
    // The doubled comma makes this invalid JSON, though the Level before it looks readable.
    const std::string broken = "{\"Level\": 3,,}";
    WriteFile(run.Data() / "settings.json", broken);
    // The --set gives the run something to save, so a new settings.json must appear beside the one
    // moved aside. The damaged file is a warning only, and the exit code stays 0.
    ASSERT_EQ(run.Go({"--scene", "Tiny", "--data-dir", run.Data().string(), "--set", "Level=5", "--trace",
                      run.TracePath().string(), "--frames", "2"}),
              0);
    const auto trace = run.Trace();
    const auto logs = Of(trace, "log");
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs[0]["level"], "warning");
    EXPECT_NE(logs[0]["msg"].get<std::string>().find("settings.json.corrupt-"), std::string::npos) << logs[0];
    EXPECT_EQ(Of(trace, "scene").size(), 1u);

    int corrupt = 0;
    // The end of the name varies, so the file is found by its prefix: rfind with position 0
    // matches at the start of the name or not at all.
    for (const auto& e : fs::directory_iterator(run.Data()))
        if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) {
            ++corrupt;
            EXPECT_EQ(ReadFile(e.path()), broken) << "the evidence is kept as it was";
        }
    EXPECT_EQ(corrupt, 1);
    EXPECT_EQ(json::parse(ReadFile(run.Data() / "settings.json")), (json{{"Level", 5}}));
}

TEST(HeadlessRun, SaveThatKeepsFailingIsReportedOnce) {
    ProgramRun run;
    const fs::path script = run.Script("0.5 call GameController Saver.Save 40\n");
    RunEnvironment env;
    env.types = &RunTypes();
    env.sceneDir = cScenes;
    env.out = &run.out;
    env.err = &run.err;
    // Once the store is open, a directory where the saved file goes makes every save fail, even for root.
    env.installSystems = [&](World&) { fs::create_directories(run.Data() / "settings.json"); };
    testing::internal::CaptureStderr();
    const std::vector<std::string> args = {"--scene",    "Tiny",
                                           "--data-dir", run.Data().string(),
                                           "--script",   script.string(),
                                           "--trace",    run.TracePath().string(),
                                           "--seconds",  "1"};
    // A session whose progress was not saved says so and ends with its own exit code.
    EXPECT_EQ(RunFamilyday(args, env), cExitNotSaved);
    const std::string echoed = testing::internal::GetCapturedStderr();
    EXPECT_NE(echoed.find("this session's progress was not saved"), std::string::npos) << echoed;
    // The message is counted in both places it goes, the trace and stderr, because a repeat could
    // show in one and not the other.
    int logged = 0;
    for (const auto& e : Of(run.Trace(), "log"))
        if (e["msg"].get<std::string>().find("settings not saved") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1) << echoed;
    size_t said = 0;
    // Starting the next search one character past the last match counts each occurrence and lets
    // the loop end.
    for (size_t at = echoed.find("settings not saved"); at != std::string::npos;
         at = echoed.find("settings not saved", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << echoed;
}

TEST(HeadlessRun, SecondCopyOnTheSameDataFolderSaysSoAndSavesNothing) {
    ProgramRun run;
    std::vector<std::string> warnings;
    SettingsStore running = SettingsStore::Open(run.Data(), warnings);  // the copy already playing
    running.SetInt("Level", 4);
    // The flush puts Level 4 on disk before the second run starts, so there are known contents to
    // compare with later. An empty error text means the write worked.
    ASSERT_EQ(running.Flush().Error(), "");
    const std::string saved = ReadFile(run.Data() / "settings.json");
    const fs::path script = run.Script("0.5 call GameController Saver.Save 40\n");
    testing::internal::CaptureStderr();
    // The store named running is still open here and holds the folder throughout this run. Being
    // unable to save for that reason is not a failure: the exit code is 0, unlike the run whose
    // saves fail.
    EXPECT_EQ(run.Go({"--scene", "Tiny", "--data-dir", run.Data().string(), "--set", "Level=9", "--script",
                      script.string(), "--trace", run.TracePath().string(), "--seconds", "1"}),
              0);
    const std::string echoed = testing::internal::GetCapturedStderr();
    EXPECT_NE(echoed.find("is in use by another running copy of the game"), std::string::npos) << echoed;
    const auto stores = Of(run.Trace(), "store");
    ASSERT_EQ(stores.size(), 1u) << "the game itself plays on, in memory";
    EXPECT_EQ(stores[0]["value"], 40);
    // Neither the Level=9 from --set nor the Score of 40 may reach the file that belongs to the
    // first copy.
    EXPECT_EQ(ReadFile(run.Data() / "settings.json"), saved);
}

TEST(HeadlessRun, TraceThatCannotBeWrittenIsReportedWithTheReasonAndANonZeroExit) {
    // The message once guessed "is the disk full?" whatever the reason was.
    const std::pair<const char*, const char*> cases[] = {{"/dev/full", "(No space left on device)"},
                                                         {"/proc/self/mem", "(Input/output error)"}};
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file);
        // These are Linux device and process files; a system without them skips the case. Writing
        // to the first fails as a full disk would, and to the second as an I/O error.
        if (!fs::exists(file)) continue;
        ProgramRun run;
        EXPECT_EQ(
            run.Go({"--scene", "Tiny", "--data-dir", run.Data().string(), "--trace", file, "--seconds", "2"}),
            cExitOutputError);
        EXPECT_NE(
            run.err.str().find("--trace " + std::string(file) + ": the trace could not be written " + why),
            std::string::npos)
            << run.err.str();
    }
}

/// A link (hard or symbolic) to the settings file, made outside its data folder.
fs::path LinkBeside(const fs::path& settings, bool hard) {
    // Two steps up from data/settings.json is the run's own folder, so the link lies outside the
    // data folder. A check on the folder alone would let it through; the program has to see that
    // it is the same file.
    const fs::path link = settings.parent_path().parent_path() / "link.jsonl";
    // A symbolic link can be resolved to its target's path, but a hard link is an equal second
    // name for the file, so comparing paths can't find it. Making it needs the settings file to
    // exist already.
    if (hard)
        fs::create_hard_link(settings, link);
    else
        fs::create_symlink(settings, link);
    return link;
}

TEST(HeadlessRun, TraceOverTheSaveOrTheScriptIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        // A function and not a fixed path, because each case gets a new temporary folder and the
        // path can be built only once that is known.
        std::function<fs::path(const fs::path& settings, const fs::path& script)> trace;
        const char* message;
    };
    const Case cases[] = {
        {"the settings file", [](const fs::path& settings, const fs::path&) { return settings; },
         "this is the settings file"},
        {"a symlink to it",
         [](const fs::path& settings, const fs::path&) { return LinkBeside(settings, false); },
         "this is the settings file"},
        {"a hard link to it",
         [](const fs::path& settings, const fs::path&) { return LinkBeside(settings, true); },
         "this is the settings file"},
        {"a path into the data folder by another way",
         [](const fs::path& settings, const fs::path&) {
             // Gives data/../data/trace.jsonl, which leads back into the data folder without being
             // spelled the plain way.
             return settings.parent_path() / ".." / settings.parent_path().filename() / "trace.jsonl";
         },
         "this is inside the data folder"},
        {"the script", [](const fs::path&, const fs::path& script) { return script; },
         "this is the script file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run;
        fs::create_directories(run.Data());
        const std::string saved = "{\n  \"Level\": 4\n}\n";
        // Written before c.trace is called, since the hard link case needs a file to link to.
        WriteFile(run.Data() / "settings.json", saved);
        const fs::path script = run.Script("0.5 click Canvas/InfoBox/OKButton\n");
        const fs::path trace = c.trace(run.Data() / "settings.json", script);
        EXPECT_EQ(run.Go({"--scene", "Tiny", "--data-dir", run.Data().string(), "--script", script.string(),
                          "--set", "Level=9", "--trace", trace.string(), "--frames", "2"}),
                  cExitInputError);
        // The message repeats the path as it was given, not the file it leads to.
        EXPECT_NE(run.err.str().find("--trace " + trace.string() + ": " + c.message), std::string::npos)
            << run.err.str();
        // Shows two things at once: the trace did not empty the file, and Level=9 was not saved
        // before the refusal.
        EXPECT_EQ(ReadFile(run.Data() / "settings.json"), saved);
        EXPECT_EQ(ReadFile(script), "0.5 click Canvas/InfoBox/OKButton\n");
    }
}

TEST(HeadlessRun, AnOldTraceFileIsReplacedAndOnlyOnceTheSettingsAreRead) {
    ProgramRun run;
    // Far longer than the trace of two frames. If the new trace were written over the old file
    // without cutting it short, the leftover x's would make ReadTrace throw.
    const std::string old = std::string(100000, 'x') + "\n";
    WriteFile(run.TracePath(), old);
    RunEnvironment env;
    env.types = &RunTypes();
    env.sceneDir = cScenes;
    env.out = &run.out;
    env.err = &run.err;
    // The store is open by now (its settings read); the old trace must still be whole.
    std::string seenAtLaunch;
    // The hook runs during launch, so it catches the moment between the settings being read and
    // the trace file being replaced.
    env.installSystems = [&](World&) { seenAtLaunch = ReadFile(run.TracePath()); };
    const std::vector<std::string> args = {"--scene",           "Tiny",    "--data-dir",
                                           run.Data().string(), "--trace", run.TracePath().string(),
                                           "--frames",          "2"};
    ASSERT_EQ(RunFamilyday(args, env), 0);
    EXPECT_EQ(seenAtLaunch, old);
    const auto trace = run.Trace();  // every line is JSON: nothing of the old file is left
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(Of(trace, "scene").size(), 1u);
}

TEST(HeadlessRun, AScriptPathFoundInNoSceneIsRefusedBeforeAnythingIsSaved) {
    struct Case {
        const char* line;
        const char* message;
    };
    // These were once found missing only as they ran, after --set Level=3 had been saved.
    const Case cases[] = {
        {"0.5 dump NoSuchThing", "run.script:2: dump NoSuchThing: no object has this name in scene 'Tiny'"},
        {"0.5 click Canvas/Nope", "run.script:2: click Canvas/Nope: no object has this path in scene 'Tiny'"},
        {"0.5 place Shelf/Nope 0 0 0", "run.script:2: place Shelf/Nope: no object has this path"},
        {"0.5 call Nobody Saver.Save 3", "run.script:2: call Nobody: no object has this name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ProgramRun run;
        const fs::path script =
            run.Script(std::string("0.1 click Canvas/InfoBox/OKButton\n") + c.line + "\n");
        testing::internal::CaptureStderr();
        // Here no scene in the folder has the object, so the run is refused at the start. A path
        // that another scene does have is let through and, if still not found when its time comes,
        // ends in exit code 2.
        EXPECT_EQ(run.Go({"--scene", "Tiny", "--data-dir", run.Data().string(), "--set", "Level=3",
                          "--script", script.string(), "--seconds", "1"}),
                  cExitInputError);
        // The text isn't needed, but the capture must be closed: the test library allows one at a
        // time, and the next case starts another.
        testing::internal::GetCapturedStderr();
        std::string message = c.message;
        // Swaps the ten characters of "run.script" for the full path of this case's script, which
        // is how the program names it.
        message.replace(0, 10, (run.dir.path / "run.script").string());
        EXPECT_NE(run.err.str().find(message), std::string::npos) << run.err.str();
        EXPECT_NE(run.err.str().find("; nothing was saved"), std::string::npos) << run.err.str();
        EXPECT_FALSE(fs::exists(run.Data() / "settings.json"));
    }
}

TEST(HeadlessRun, SigtermOrSigintEndsTheRunWithItsFinalSaveAndADocumentedCode) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ProgramRun run;
        RunEnvironment env;
        env.types = &RunTypes();
        env.sceneDir = cScenes;
        env.out = &run.out;
        env.err = &run.err;
        // raise returns after the handler has run, so the signal arrives during launch, at the
        // same point in each run. The 1000 seconds asked for make sure that the signal, not the
        // time limit, is what ends it.
        env.installSystems = [signal](World&) { std::raise(signal); };
        const std::vector<std::string> args = {"--scene",   "Tiny",    "--data-dir", run.Data().string(),
                                               "--set",     "Level=3", "--trace",    run.TracePath().string(),
                                               "--seconds", "1000"};
        // Without a handler the signal ended the process here, with nothing saved.
        EXPECT_EQ(RunFamilyday(args, env), cExitSignalBase + signal);
        EXPECT_EQ(json::parse(ReadFile(run.Data() / "settings.json")), (json{{"Level", 3}}));
        // No temporary file from saving may be left in the data folder.
        for (const auto& e : fs::directory_iterator(run.Data()))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        EXPECT_EQ(Of(run.Trace(), "scene").size(), 1u) << "the trace is complete to where the run stopped";
    }
    // The handlers are the process's own again once the run is over.
    struct sigaction now {};
    // With a null new action, sigaction just reports the current handler and changes nothing. The
    // check expects the default one, so it relies on the test process not setting a SIGTERM
    // handler of its own.
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(HeadlessRun, NarrationTellsWhatHappensInSentences) {
    ProgramRun run;
    // Title is in another scene file of the folder: looked for as it runs, and not found then.
    const fs::path script = run.Script("0.5 click Canvas/InfoBox/OKButton\n1 click Title\n");
    testing::internal::CaptureStderr();
    // No --trace is given: the narration goes to the output stream by itself. The exit code is 2
    // because of the click on Title, which fails at 1 s.
    EXPECT_EQ(run.Go({"--scene", "Tiny", "--data-dir", run.Data().string(), "--script", script.string(),
                      "--narrate", "--seconds", "1.5"}),
              2);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    const std::string text = run.out.str();
    EXPECT_NE(text.find("0.00s  Scene Tiny loaded\n"), std::string::npos) << text;
    EXPECT_NE(text.find("0.50s  Clicked Canvas/InfoBox/OKButton\n"), std::string::npos) << text;
    EXPECT_NE(text.find("0.50s  Store: Score = 12\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1.00s  Error: script "), std::string::npos) << text;
    // The failed click is told in the narration, so neither the error stream nor the process's
    // stderr may repeat it.
    EXPECT_EQ(run.err.str() + stderrText, "") << "narrated errors are not told twice";
}

/// Quits the game at the end of frame `frame`, as a quit button would.
class QuitAt : public WorldSystem {
public:
    explicit QuitAt(std::uint64_t frame) : mFrame(frame) {}
    void EndOfFrame(World& world) override {
        // Compares for equality, so the request is made once. It comes at the end of the frame,
        // after that frame's script lines have run, so the frame's dump is still in the trace.
        if (world.GetTime().frameCount == mFrame) world.RequestQuit();
    }

private:
    std::uint64_t mFrame;
};

TEST(HeadlessRun, RunEndsAfterItsSecondsItsFramesOrTheGamesQuit) {
    struct Case {
        std::vector<std::string> flags;
        std::uint64_t quitFrame;  // 0: the game does not quit
        std::uint64_t lastFrame;
    };
    // The last case would run for 20 frames by its time limit (2 s in steps of 0.1 s), so ending
    // at frame 5 shows that the game's quit comes first.
    const std::vector<Case> cases = {
        {{"--seconds", "0.7", "--dt", "0.1"}, 0, 7},  // the 7th frame reaches 0.7 s
        {{"--frames", "4", "--dt", "0.1"}, 0, 4},
        {{"--seconds", "0.5"}, 0, 30},  // 1/60 s frames by default
        {{"--seconds", "2", "--dt", "0.1"}, 5, 5},
    };
    for (const auto& c : cases) {
        ProgramRun run;
        // A dump every 0.1 s shows the last frame that ran.
        std::string lines = "0 dump Canvas\n";
        // Thirty steps of 0.1 s reach 3 s, past the longest limit of 2 s, so the dumps can't run
        // out before the run does. At 1/60 s there is one every sixth frame, and frame 30 is among
        // them.
        for (int i = 0; i < 30; ++i) lines += "+0.1 dump Canvas\n";
        const fs::path script = run.Script(lines);
        std::vector<std::string> args = {
            "--scene",        "Tiny",          "--data-dir", run.Data().string(),
            "--script",       script.string(), "--trace",    run.TracePath().string(),
            "--trace-filter", "dump"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        RunEnvironment env;
        env.types = &RunTypes();
        env.sceneDir = cScenes;
        env.out = &run.out;
        env.err = &run.err;
        // Zero stands for no quit, so the system is added just for the case that asks for it.
        if (c.quitFrame) env.installSystems = [&](World& w) { w.AddSystem<QuitAt>(c.quitFrame); };
        ASSERT_EQ(RunFamilyday(args, env), 0) << run.err.str();
        const auto trace = run.Trace();
        ASSERT_FALSE(trace.empty());
        // The filter leaves dumps alone in the trace, so its last event gives the last frame that
        // ran.
        EXPECT_EQ(trace.back()["f"], c.lastFrame) << c.flags[0] << " " << c.flags[1];
    }
}

TEST(HeadlessRun, AutoplayInASceneWithoutALevelSaysSoAndEndsTheRun) {
    ProgramRun run;
    EXPECT_EQ(run.Go({"--scene", "Tiny", "--data-dir", run.Data().string(), "--autoplay", "--frames", "100",
                      "--trace", run.TracePath().string(), "--trace-filter", "log"}),
              0)
        << run.err.str();
    std::vector<json> logs;
    // Other log lines may be in the trace, so only messages that start with "autoplay:" are
    // counted.
    for (const json& l : Of(run.Trace(), "log"))
        if (l["msg"].get<std::string>().rfind("autoplay:", 0) == 0) logs.push_back(l);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["msg"], "autoplay: scene 'Tiny' has no level to play; stopping");
    EXPECT_EQ(logs[0]["f"], 1) << "the run ends with the bot's first frame, not after --frames";
}

}  // namespace
}  // namespace fd
