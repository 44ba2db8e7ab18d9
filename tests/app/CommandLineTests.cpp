// The familyday command line: what good flags mean, and that every bad one stops the program with
// exit code 2 before the settings file is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "support/TempDir.h"

namespace fd {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Checks the command line at two levels: ParseCommandLine alone for the values it yields, and
// RunFamilyday with string streams for exit codes, messages and what is left on disk.
// ExpectRefused does the second kind for tables of BadInput: it fills a temporary folder, joins
// the common arguments with the case's own, runs the program and compares the folder afterwards. A
// new refusal therefore needs only a new row. The path here leads from the test data folder to the
// scenes that the runs name with --scene.
const fs::path cScenes = fs::path(FD_TEST_DATA_DIR) / ".." / "app" / "data" / "scenes";

TEST(CommandLine, ReadsEveryFlag) {
    // The "-" after --trace starts like a flag but must be taken as its value. --set is given
    // twice, and both pairs are kept in the order given.
    const std::vector<std::string> args = {
        "--headless", "--scene", "MainScene",      "--data-dir",  "/tmp/d",   "--set",
        "Level=11",   "--set",   "Score=-3",       "--script",    "s.txt",    "--autoplay",
        "--frames",   "300",     "--dt",           "0.02",        "--ads",    "none",
        "--trace",    "-",       "--trace-filter", "click,store", "--narrate"};
    const auto r = ParseCommandLine(args);
    ASSERT_EQ(r.Error(), "");
    const CommandLine& o = r.Value();
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.narrate);
    EXPECT_EQ(o.scene, "MainScene");
    EXPECT_EQ(o.dataDir, fs::path("/tmp/d"));
    ASSERT_EQ(o.settings.size(), 2u);
    EXPECT_EQ(o.settings[0], (std::pair<std::string, int>{"Level", 11}));
    EXPECT_EQ(o.settings[1], (std::pair<std::string, int>{"Score", -3}));
    EXPECT_EQ(o.script, fs::path("s.txt"));
    EXPECT_EQ(o.frames, 300u);
    // Stays empty because only --frames was given; the two exclude each other.
    EXPECT_FALSE(o.seconds);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.ads, "none");
    EXPECT_EQ(o.trace, "-");
    // The kinds are held as a set, so their order on the command line doesn't matter.
    EXPECT_EQ(o.traceFilter, (std::set<std::string>{"click", "store"}));
}

TEST(CommandLine, DefaultsWithNoArguments) {
    const auto r = ParseCommandLine({});
    ASSERT_EQ(r.Error(), "");
    EXPECT_EQ(r->scene, "MainMenu");
    EXPECT_NEAR(r->dt, 1.0 / 60.0, 1e-12);
    EXPECT_FALSE(r->seconds || r->frames || r->trace || r->script);
    EXPECT_TRUE(r->traceFilter.empty());
}

TEST(CommandLine, HelpAndHasClientAnswerWithoutRunning) {
    std::ostringstream out, err;
    RunEnvironment env;
    env.sceneDir = cScenes;
    env.out = &out;
    env.err = &err;
    const std::vector<std::string> help = {"--help"};
    EXPECT_EQ(RunFamilyday(help, env), 0);
    EXPECT_NE(out.str().find("--trace-filter"), std::string::npos);
    const std::vector<std::string> client = {"--has-client"};
    // Here 1 is the answer "no", distinct from the 2 that a bad command line gives.
    EXPECT_EQ(RunFamilyday(client, env), 1) << "no windowed client is built in";
}

// One refused command line. `fragment` is only a piece of the expected message, since many
// messages also hold the path of a temporary folder that differs from run to run.
struct BadInput {
    std::vector<std::string> extra;  // "{dir}" stands for the data directory
    std::string fragment;
};

/// Runs the program on `args` plus the case's flags ("{dir}" in them names the run's folder), in a
/// folder that holds a saved store and one script file: the run is refused with exit 2 and the case's
/// message, and leaves the folder as it was.
void ExpectRefused(const BadInput& c, std::vector<std::string> args, const std::string& scriptName,
                   const std::string& scriptText) {
    TempDir dir;
    const std::string saved = "{\n  \"Level\": 4\n}\n";
    WriteFile(dir.path / "settings.json", saved);
    WriteFile(dir.path / scriptName, scriptText);
    // The case's flags come after this one, so a case with its own --data-dir, such as /dev, must
    // be refused for that later value.
    args.insert(args.end(), {"--data-dir", dir.path.string()});
    for (std::string a : c.extra) {
        // Replaces the first "{dir}" only; 5 is its length. Text may follow it directly:
        // "{dir}-none/no/such" becomes a path beside the temporary folder, not in it, so that case
        // meets the missing folder and not the rule against traces inside the data folder.
        if (auto at = a.find("{dir}"); at != std::string::npos) a.replace(at, 5, dir.path.string());
        args.push_back(a);
    }
    std::ostringstream out, err;
    RunEnvironment env;
    env.sceneDir = cScenes;
    env.out = &out;
    env.err = &err;
    // Adds the expected message to any failure below, which tells the rows of a table apart.
    SCOPED_TRACE(c.fragment);
    EXPECT_EQ(RunFamilyday(args, env), 2);
    EXPECT_NE(err.str().find(c.fragment), std::string::npos) << err.str();
    // Compared byte for byte, so even rewriting the same settings in another layout would fail.
    EXPECT_EQ(ReadFile(dir.path / "settings.json"), saved);
    // Counts the entries to catch anything the refused run left behind, such as a trace, a
    // recording or a temporary settings file.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path)) ++files;
    EXPECT_EQ(files, 2) << "only settings.json and " << scriptName;
}

TEST(CommandLine, BadInputExitsWithTwoAndLeavesTheSettingsFileAlone) {
    // Several numbers sit on a limit. 18446744073709551615 is the largest unsigned 64-bit value,
    // so it can be read but exceeds the frame limit; 1000000000001 is one above that limit;
    // 2147483648 and -2147483649 are each one step outside a 32-bit integer.
    const std::vector<BadInput> cases = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "ten"}, "--seconds ten: not a number"},
        {{"--seconds", "0"}, "--seconds 0: must be more than 0"},
        {{"--frames", "2.5"}, "--frames 2.5: not a whole number"},
        {{"--frames", "0"}, "--frames 0: must be at least 1"},
        {{"--frames", "18446744073709551615"},
         "--frames 18446744073709551615: too large (at most 1000000000000)"},
        {{"--frames", "1000000000001"}, "--frames 1000000000001: too large (at most 1000000000000)"},
        {{"--frames", "-99999999999999999999"}, "--frames -99999999999999999999: must be at least 1"},
        {{"--set", "Level=99999999999999999999"}, "does not fit in a 32-bit integer"},
        {{"--dt", "0"}, "--dt 0: must be more than 0"},
        {{"--dt", "-0.01"}, "--dt -0.01: must be more than 0"},
        {{"--dt", "fast"}, "--dt fast: not a number"},
        {{"--seconds", "1", "--frames", "2"}, "--seconds and --frames cannot both be given"},
        {{"--set", "Level"}, "--set Level: expected KEY=VALUE"},
        {{"--set", "=3"}, "--set =3: the key is empty"},
        {{"--set", "Level=abc"}, "--set Level=abc: 'abc' is not an integer"},
        {{"--set", "Level=1.5"}, "'1.5' is not an integer"},
        {{"--set", "Level=2147483648"}, "does not fit in a 32-bit integer"},
        {{"--set", "Level=-2147483649"}, "does not fit in a 32-bit integer"},
        {{"--trace-filter", "click,bogus"}, "--trace-filter click,bogus: unknown kind 'bogus'"},
        {{"--trace-filter", "click,"}, "an empty kind"},
        {{"--ads"}, "--ads needs a value"},
        {{"--scene", "Nowhere"}, "--scene Nowhere: no scene file"},
        {{"--scene", "../Tiny"}, "a scene is named, not a path"},
        {{"--scene", "Broken"}, "NoSuchComponent"},
        {{"--script", "{dir}/missing.script"}, "cannot read script"},
        {{"--script", "{dir}/bad.script"}, "bad.script:2: unknown command 'jump'"},
        {{"--trace", "{dir}-none/no/such/dir/trace.jsonl"},
         "cannot write this file (No such file or directory)"},
        // A trace over the saved progress once emptied it before it was read.
        {{"--trace", "{dir}/settings.json"}, "this is the settings file"},
        {{"--trace", "{dir}/settings.json.tmp-99"}, "inside the data folder"},
        {{"--set",
          "Le\xff"
          "vel=3"},
         "--set: the key is not valid UTF-8 text"},
        {{"--set", "L\xc0\xafvel=3"}, "--set: the key is not valid UTF-8 text"},
        {{"--data-dir", "/dev"}, "--data-dir /dev: a folder of devices"},
        {{"--data-dir", "/proc"}, "--data-dir /proc: a folder of the kernel's"},
        {{"--data-dir", "{dir}/bad.script"}, "/bad.script: not a folder"},
        {{"--record", "{dir}/no/such/dir/session.script"},
         "no/such/dir/session.script: cannot write this file"},
        {{"--profile", "{dir}/no/such/dir/profile.json"}, "no/such/dir/profile.json: cannot write this file"},
        {{"--record", "{dir}/session.script", "--autoplay"}, "--record cannot be used with --autoplay"},
    };
    // --set Level=9 differs from the saved Level of 4, so a run that stored its settings before
    // refusing would show in the file comparison. The script's second line is the bad one, which
    // is why its message says "bad.script:2"; only the case that names the script reads it.
    for (const auto& c : cases)
        ExpectRefused(c, {"--headless", "--scene", "Plain", "--set", "Level=9", "--frames", "2"},
                      "bad.script", "0 click Canvas/InfoBox/OKButton\n1 jump\n");
}

TEST(CommandLine, AHugeValueIsShownCut) {
    // A megabyte --set value was once echoed twice, whole.
    const std::string digits(1 << 20, '9');
    // Three routes by which a long argument reaches a message: a number out of range, a value that
    // isn't a number, and an unknown flag.
    const std::vector<std::vector<std::string>> cases = {
        {"--set", "Level=" + digits}, {"--set", "Level=x" + digits}, {"--" + digits}};
    for (const auto& args : cases) {
        const Result<CommandLine> r = ParseCommandLine(args);
        ASSERT_FALSE(r.Ok());
        // The bound follows the display limit: room for three cut pieces plus 100 bytes of
        // wording, so changing the constant needs no change here.
        EXPECT_LT(r.Error().size(), 3 * cMaxShownArgumentBytes + 100) << r.Error().substr(0, 400);
        // The cut text has to state the full size, so the reader can tell that something was left
        // out.
        EXPECT_NE(r.Error().find("bytes in all)"), std::string::npos) << r.Error().substr(0, 400);
    }
}

TEST(CommandLine, RunLongerThanTheFrameLimitIsRefusedWithTheLimit) {
    // Frame counts like these once overflowed a 64-bit counter and ran no frames at all.
    const std::vector<BadInput> cases = {
        {{"--dt", "1e-30", "--seconds", "0.1"},
         "--seconds 0.1 at --dt 1e-30 is 1e+29 frames; a run has at most 1000000000000 frames"},
        {{"--seconds", "1e300"},
         "--seconds 1e+300 at --dt 0.016666666666666666 is 6e+301 frames; a run has at most"},
        {{"--seconds", "1e400"}, "--seconds 1e400: beyond the range of a number"},
        {{"--script", "{dir}/far.script", "--dt", "1e-30"},
         "the script's last line at --dt 1e-30 is more than 1000000000000 frames, the most a run may have"},
    };
    // No --frames among the common arguments here, because the --seconds cases would then be
    // refused for giving both. The counts in the messages are seconds divided by dt: 0.1 / 1e-30
    // is 1e29, and 1e300 times 60 is 6e301. 1e400 is beyond a double, so it is refused as a number
    // before any frames are counted.
    for (const auto& c : cases)
        ExpectRefused(c, {"--headless", "--scene", "Plain", "--set", "Level=9"}, "far.script",
                      "1000000000 quit\n");
}

}  // namespace
}  // namespace fd
