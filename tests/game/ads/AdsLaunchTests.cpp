// The ad platform as the familyday program launches it: the --ads fill (every source ready without the
// flag), a bad fill refused with exit 2 before anything is saved, and the launch requests in the trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

// Runs the whole program in-process through RunFamilyday, with its output and error streams
// captured, and judges it by exit code, trace lines and files left behind. Run supplies the fixed
// headless arguments and adds those of the test; AdLines then reduces the JSON trace to short
// strings that Count can tally. The streams gather text for the life of the fixture, so a second
// Run in one test would add to the first one's lines.
class AdsLaunchTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's directory.
    // Clearing it first matters because an id can be reused after a run that never reached the
    // destructor.
    AdsLaunchTest() : dataDir(fs::path(::testing::TempDir()) / ("ads_launch_" + std::to_string(::getpid()))) {
        fs::remove_all(dataDir);
    }
    ~AdsLaunchTest() override { fs::remove_all(dataDir); }

    /// Runs familyday headless on MainMenu for `seconds` with the ad trace on stdout.
    int Run(std::vector<std::string> extra, double seconds = 3.0) {
        std::vector<std::string> args = {
            "--headless", "--scene",        "MainMenu", "--seconds", std::to_string(seconds),
            "--data-dir", dataDir.string(), "--trace",  "-",         "--trace-filter",
            "ad,log"};
        args.insert(args.end(), extra.begin(), extra.end());
        RunEnvironment env;
        env.out = &out;
        env.err = &err;
        return RunFamilyday(args, env);
    }
    /// The "ad" lines as "source op".
    std::vector<std::string> AdLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            // Every line on the output stream has to be JSON, because parse throws on anything
            // else. Log entries pass the filter too, so they are skipped here by kind.
            const auto j = nlohmann::json::parse(line);
            if (j["kind"] == "ad")
                lines.push_back(j["source"].get<std::string>() + " " + j["op"].get<std::string>());
        }
        return lines;
    }
    static int Count(const std::vector<std::string>& lines, const std::string& what) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), what));
    }

    fs::path dataDir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(AdsLaunchTest, TheFirstSceneTracesItsLaunchRequestsAndEverySourceFillsByDefault) {
    ASSERT_EQ(Run({}), 0) << err.str();
    const std::vector<std::string> lines = AdLines();
    // This has to stop the test on failure, since the next check reads three elements from the
    // start of the list.
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(std::vector(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"video initialise", "video load", "mobile initialise"}));
    for (const char* loaded : {"video loaded", "mobile-interstitial loaded", "net2 loaded"})
        EXPECT_EQ(Count(lines, loaded), 1) << loaded;
    // Two banners, the top one and the success rectangle, share this source name; net1 likewise
    // answers for two cached locations.
    EXPECT_EQ(Count(lines, "mobile-banner loaded"), 2);
    EXPECT_EQ(Count(lines, "net1 loaded"), 2);
    EXPECT_NE(out.str().find("Interstitial ad loaded."), std::string::npos);
}

TEST_F(AdsLaunchTest, TheAdsFlagSetsTheFill) {
    // The bare word turns every source off, then the net2 entry overrides it for that one source.
    ASSERT_EQ(Run({"--ads", "none,net2=fail:No fill"}), 0) << err.str();
    const std::vector<std::string> lines = AdLines();
    EXPECT_EQ(Count(lines, "net2 load"), 1);
    EXPECT_EQ(Count(lines, "net2 failed"), 1);
    for (const auto& line : lines) EXPECT_EQ(line.find(" loaded"), std::string::npos) << line;
    EXPECT_NE(out.str().find("Interstitial ad failed to load with error: No fill"), std::string::npos);
}

struct BadMode {
    const char* name;
    const char* text;
    const char* named;  ///< what the message must name besides the flag
};

class BadAdsModeTest : public AdsLaunchTest, public ::testing::WithParamInterface<BadMode> {};

TEST_P(BadAdsModeTest, IsAnInputErrorThatNamesTheWordAndSavesNothing) {
    const BadMode& bad = GetParam();
    // The extra setting gives the run something it could save, so the missing settings file shows
    // that the bad fill stopped it earlier.
    EXPECT_EQ(Run({"--ads", bad.text, "--set", "Level=3"}), 2);
    EXPECT_NE(err.str().find(std::string("--ads ") + bad.text + ": "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(bad.named), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dataDir / "settings.json"));
    EXPECT_EQ(AdLines(), std::vector<std::string>{});
}

// The last argument turns each name into part of the test's name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, BadAdsModeTest,
                         ::testing::Values(BadMode{"UnknownFill", "video=sometimes", "\"sometimes\""},
                                           BadMode{"UnknownSource", "net3=ready", "\"net3\""},
                                           BadMode{"NegativeDelay", "net1=after:-2", "column"},
                                           BadMode{"NoEqualsSign", "everything", "\"everything\""}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fd
