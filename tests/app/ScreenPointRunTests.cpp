// The window's flags, and script clicks at screen points in a headless run: the same hit test the
// window uses, against the --window size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

// A result with an empty Error() holds a value to read through the arrow, so the first check is an
// ASSERT: the field checks after it need that value.
TEST(WindowFlags, SizeFullscreenAndScreenshotAreReadAndBadOnesNamed) {
    const std::vector<std::string> good = {"--window", "800x600", "--fullscreen", "--screenshot", "a.png"};
    const auto r = ParseCommandLine(good);
    ASSERT_EQ(r.Error(), "");
    EXPECT_EQ(r->windowWidth, 800);
    EXPECT_EQ(r->windowHeight, 600);
    EXPECT_TRUE(r->fullscreen);
    EXPECT_EQ(r->screenshot, std::filesystem::path("a.png"));
    // With no arguments the size is 1280 x 720 and no screenshot path is set. Click points used
    // without --window further down count on this default size.
    const auto defaults = ParseCommandLine({});
    EXPECT_EQ(defaults->windowWidth, 1280);
    EXPECT_EQ(defaults->windowHeight, 720);
    EXPECT_FALSE(defaults->fullscreen || defaults->screenshot);

    // Each message is compared whole, so rewording one in the parser means changing its row here.
    // The rows separate two stages: 0x600 has the right shape but fails the range check, while
    // 800x has no second number and fails on shape.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--window", "800"}, "--window 800: expected WIDTHxHEIGHT, e.g. 1280x720"},
        {{"--window", "800x"}, "--window 800x: expected WIDTHxHEIGHT, e.g. 1280x720"},
        {{"--window", "wide x600"}, "--window wide x600: expected WIDTHxHEIGHT, e.g. 1280x720"},
        {{"--window", "0x600"}, "--window 0x600: each side must be 1 to 16384 pixels"},
        {{"--window", "800x99999"}, "--window 800x99999: each side must be 1 to 16384 pixels"},
        {{"--window"}, "--window needs a value"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", "a.png", "--headless"},
         "--screenshot draws the window; it cannot be used with --headless"},
    };
    for (const auto& [args, message] : bad) EXPECT_EQ(ParseCommandLine(args).Error(), message) << args[0];
}

// Writes the script to a temporary folder, plays it for two seconds of level 0 and returns the
// parsed trace events. The filter must keep the kinds the callers look for: without "active",
// PanelClosed would answer false for every run.
std::vector<nlohmann::json> RunClicks(const std::string& script, const std::vector<std::string>& extra = {}) {
    test::TempDir dir("fd_screenclick");
    test::WriteFile(dir.path / "s.script", script);
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "MainScene",
                                     "--set",
                                     "Level=0",
                                     "--seconds",
                                     "2",
                                     "--script",
                                     (dir.path / "s.script").string(),
                                     "--trace",
                                     "-",
                                     "--trace-filter",
                                     "click,active,log",
                                     "--data-dir",
                                     (dir.path / "data").string()};
    // Extra arguments go after the fixed ones, so a caller passes whole flag and value pairs such
    // as --window 640x360.
    args.insert(args.end(), extra.begin(), extra.end());
    test::TracedRun run;
    // EXPECT is needed because the ASSERT macros do not compile in a function that returns a
    // value. After a failed run the caller still gets whatever trace there is.
    EXPECT_EQ(run.Go(args), 0) << run.err.str();
    return run.trace;
}

// The kind is tested first so that "obj" and "on" are read only from "active" events: reading a
// missing key from a const json object is not allowed.
bool PanelClosed(const std::vector<nlohmann::json>& events) {
    for (const auto& e : events)
        if (e["kind"] == "active" && e["obj"] == "Canvas/InfoBox" && e["on"] == false) return true;
    return false;
}

// The points follow the layout's scaling. Half the size halves the point, 640,516 to 320,258. At
// 1280 x 1024 the scale stays 1 and the 304 spare rows are split evenly, so y becomes 516 + 152 =
// 668.
TEST(ScreenPointRun, AClickAtTheOkButtonsPointClosesTheTaskPanelAtEveryWindowSize) {
    struct Case {
        std::vector<std::string> window;
        const char* script;
    };
    const Case cases[] = {
        {{}, "1 click 640 516\n"},
        {{"--window", "640x360"}, "1 click 320 258\n"},
        {{"--window", "1280x1024"}, "1 click 640 668\n"},  // taller: the layout is centred with room above
    };
    for (const auto& c : cases) {
        const auto events = RunClicks(c.script, c.window);
        EXPECT_TRUE(PanelClosed(events)) << c.script;
    }
}

// The first point is level with the button but beside it on the panel, the second meets no widget.
// The log lines prove that both clicks were played, so the open panel is not just a script that
// never ran.
TEST(ScreenPointRun, AClickBesideTheButtonOrOnEmptyScreenClosesNothingAndSaysWhereItLanded) {
    const auto events = RunClicks("1 click 300 516\n1.2 click 20 700\n");
    EXPECT_FALSE(PanelClosed(events));
    std::vector<std::string> logs;
    for (const auto& e : events)
        if (e["kind"] == "log") logs.push_back(e["msg"]);
    auto has = [&](const std::string& text) {
        for (const auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("click 300 516 lands on Canvas/InfoBox, which is no button"));
    EXPECT_TRUE(has("click 20 700 lands on no widget"));
}

// The same failure to open has two outcomes: a plain run goes on headless and exits with 0, but a
// run asked for a screenshot exits with 2 and leaves no file.
TEST(ScreenPointRun, AWindowThatCannotOpenMakesAHeadlessRunButNoScreenshot) {
    test::TempDir dir("fd_nowindow");
    const char* display = std::getenv("DISPLAY");
    // Copied into a string at once, since the pointer from getenv may no longer be valid after
    // setenv.
    const std::string saved = display ? display : "";
    setenv("DISPLAY", ":12345", 1);  // says there is a display; the window below cannot open on it
    // Each call gets fresh streams, so err holds only that run's messages. The limit of three
    // frames ends a run that goes on headless.
    auto run = [&](std::vector<std::string> args, std::string& err) {
        args.insert(args.end(), {"--frames", "3", "--data-dir", (dir.path / "data").string()});
        std::ostringstream out, errors;
        RunEnvironment env;
        env.out = &out;
        env.err = &errors;
        env.openWindow = [](const CommandLine&) -> Result<std::unique_ptr<FrameHost>> {
            return Fail("no X server on :12345");
        };
        const int code = RunFamilyday(args, env);
        err = errors.str();
        return code;
    };
    std::string err;
    EXPECT_EQ(run({"--scene", "MainMenu"}, err), 0);
    EXPECT_NE(err.find("cannot open the window (no X server on :12345); running headless"), std::string::npos)
        << err;
    EXPECT_EQ(run({"--scene", "MainMenu", "--screenshot", (dir.path / "a.png").string()}, err), 2);
    EXPECT_NE(err.find("familyday: cannot open the window: no X server on :12345"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "a.png"));
    // An unset DISPLAY was saved as an empty string, so empty means removing the variable. The
    // environment belongs to the whole process; the checks above are EXPECT, which do not leave
    // the test, so this is reached even when they fail.
    if (saved.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace fd
