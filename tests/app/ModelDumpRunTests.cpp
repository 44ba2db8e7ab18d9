// A headless run poses models too: a script's `dump` of a joint (a child object of the model's object)
// shows it turning as the walk plays.
#include <gtest/gtest.h>

#include <cmath>

#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

namespace fs = std::filesystem;

/// A headless run of tests/data/scenes/ModelView with `script`, tracing `filter`.
struct ModelViewRun {
    test::TempDir dir{"fd_model_dump"};
    test::TracedRun run;
    int exitCode;
    ModelViewRun(const std::string& script, const std::string& filter) {
        const fs::path file = dir.path / "run.script";
        test::WriteFile(file, script);
        RunEnvironment env;
        env.sceneDir = fs::path(FD_TEST_DATA_DIR) / "scenes";
        exitCode = run.Go({"--headless", "--scene", "ModelView", "--script", file.string(), "--trace", "-",
                           "--trace-filter", filter, "--data-dir", (dir.path / "data").string()},
                          env);
    }
};

TEST(ModelDumpRun, AJointIsDumpedByItsPathAndTurnsWithTheClip) {
    ModelViewRun r(
        "0.25 dump Kid/Hips/UpperLeg.L\n"
        "0.5 dump Kid/Hips/UpperLeg.L\n"
        "0.5 dump Door/Frame/Hinge\n"
        "0.6 quit\n",
        "dump,log");
    const test::TracedRun& run = r.run;
    ASSERT_EQ(r.exitCode, 0) << r.run.err.str();
    const auto dumps = run.All({{"obj", "Kid/Hips/UpperLeg.L"}});
    ASSERT_EQ(dumps.size(), 2u) << run.out.str();
    // The walk swings the left leg about its X axis: 0 degrees at 0.25 s, -30 at 0.5 s.
    const double a = dumps[0]["rot"][0].get<double>(), b = dumps[1]["rot"][0].get<double>();
    const double turned = std::fabs(std::remainder(a - b, 360.0));
    EXPECT_NEAR(turned, 30.0, 2.5) << a << " then " << b;
    EXPECT_GT(dumps[1]["pos"][1].get<double>(), 0.8) << "the hip hangs about a metre up";
    // The door's animator is off: its hinge stays at rest.
    const auto hinge = run.All({{"obj", "Door/Frame/Hinge"}});
    ASSERT_EQ(hinge.size(), 1u);
    EXPECT_NEAR(hinge[0]["rot"][1].get<double>(), 0.0, 1e-3);
    EXPECT_TRUE(run.Errors().empty());
}

TEST(ModelDumpRun, AnAnimationFieldAddedWithModelsIsDumpedOnlyWhenSet) {
    // Dumps of scenes that never set them read as they did before these fields existed.
    ModelViewRun r("0.1 dump Kid\n0.1 dump Door\n0.2 quit\n", "dump");
    const test::TracedRun& run = r.run;
    ASSERT_EQ(r.exitCode, 0) << r.run.err.str();
    const auto fieldsOf = [&](const char* obj, const char* type) {
        const auto dumps = run.All({{"obj", obj}});
        if (dumps.empty()) return nlohmann::json();
        for (const auto& c : dumps[0]["components"])
            if (c["type"] == type) return c["fields"];
        return nlohmann::json();
    };
    const auto clips = fieldsOf("Kid", "ClipAnimation");
    ASSERT_TRUE(clips.contains("masks")) << clips.dump();
    EXPECT_EQ(clips["masks"][0]["joint"], "Chest");
    const auto states = fieldsOf("Door", "StateAnimator");
    EXPECT_EQ(states["states"], nlohmann::json::array({"Open"}));
    EXPECT_FALSE(states.contains("fade") || states.contains("transitions") || states.contains("layers"))
        << states.dump();
}

}  // namespace
}  // namespace fd
