// The boot splash in front of the main menu and the background loader with its bar, in the real scenes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/ImageWidget.h"
#include "game/frontend/LoadingBeforeMenu.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace fd::test {
namespace {

float Fill(GameFixture& f, const std::string& path) {
    return f.Comp<ImageWidget>(path).fillAmount;
}

// Comparisons add as 0 or 1. The kind is tested first, so "obj" is looked up only on fill events
// and other events need not carry that field.
int FillLinesOf(World& world, const std::string& obj) {
    int n = 0;
    for (const auto& e : world.GetTrace().Events()) n += e["kind"] == "fill" && e["obj"] == obj;
    return n;
}

TEST(BootSplash, BarFillsOverSevenSecondsThenTheMenuComesOnAndTheSplashStops) {
    struct Case {
        double at;
        float fill;
        bool menuSwitchedOn;
    };
    // Times are counted from the scene's load, and the expected fill is time over seven: 3.5 / 7 =
    // 0.5. The pair at 6.9 and 7.0 pins the hand-over, with the menu still off just before the bar
    // is full and on once it is.
    const Case cases[] = {
        {0.0, 0.0f, false}, {3.5, 0.5f, false}, {6.9, 6.9f / 7.0f, false}, {7.0, 1.0f, true}};
    GameFixture f;
    f.Load("MainMenu");
    double now = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Steps only the gap since the previous case (0, 3.5, 3.4, then 0.1 seconds), because one
        // world runs through all the cases.
        f.StepSeconds(c.at - now);
        now = c.at;
        EXPECT_NEAR(Fill(f, "SplashCanvas/SplashBar"), c.fill, 1e-3);
        EXPECT_EQ(f.Comp<MenuManager>("Splash").IsEnabled(), c.menuSwitchedOn);
        EXPECT_EQ(f.Comp<LoadingBeforeMenu>("Splash").IsEnabled(), !c.menuSwitchedOn);
    }
    EXPECT_FALSE(f.Active("MainCanvas")) << "shown by MenuManager's first frame";
    f.Step();
    EXPECT_TRUE(f.Active("MainCanvas"));
    f.StepSeconds(2.0);
    EXPECT_EQ(Fill(f, "SplashCanvas/SplashBar"), 1.0f) << "the stopped splash no longer moves the bar";
}

TEST(BootSplash, EveryReturnToTheMenuPlaysTheSplashAgainEvenFromAFrozenGame) {
    GameFixture f;
    f.Load("MainMenu");
    f.StepSeconds(7.5);
    ASSERT_TRUE(f.Active("MainCanvas"));
    f.world.SetTimeScale(0.0f);  // the driving help froze the game before Home was pressed
    f.world.LoadScene("MainMenu");
    f.Step();
    EXPECT_EQ(f.world.GetTime().timeScale, 1.0f);
    EXPECT_FALSE(f.Active("MainCanvas"));
    f.StepSeconds(3.5);
    // A frame has already run before these 3.5 seconds, so the bar may stand slightly past half;
    // 0.01 of the bar allows 0.07 s of the seven.
    EXPECT_NEAR(Fill(f, "SplashCanvas/SplashBar"), 0.5f, 1e-2);
}

/// The gameplay scene loaded one object per frame, so the load stays under way while the test looks.
struct SlowLoad : GameFixture {
    SlowLoad() {
        // Set before the scene is loaded, so the limit already holds when the loader begins its
        // own load.
        world.SetAsyncBudget(1);
        Load("Loading");
    }
    // Usable only while the Loading scene is up, since the loader goes away with it. The operation
    // must already exist once the constructor is done: a test calls this before stepping a frame
    // itself.
    AsyncOperation& Op() { return *Comp<LoadingScript>("Loader").Operation(); }
    float Bar() { return Fill(*this, "Loader/LoadingContent/LoadingBar"); }
};

TEST(BackgroundLoad, BarFollowsTheProgressAndShowsFullFromNineTenths) {
    struct Case {
        float progress;
        float bar;
    };
    // Below 0.9 the bar shows the progress unscaled: 0.25 must give 0.25, where dividing by 0.9
    // would give about 0.28. From 0.9 on it jumps to full.
    const Case cases[] = {{0.25f, 0.25f}, {0.89f, 0.89f}, {0.9f, 1.0f}, {0.93f, 1.0f}};
    SlowLoad f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        f.Op().progress = c.progress;  // the loader's report, read by the bar in the frame's sequence phase
        f.Step();
        EXPECT_FLOAT_EQ(f.Bar(), c.bar);
    }
    EXPECT_EQ(f.world.SceneName(), "Loading");
}

TEST(BackgroundLoad, RealLoadMovesTheBarFrameByFrameAndEndsInTheTargetScene) {
    SlowLoad f;
    float last = f.Bar();
    int rises = 0;
    // The frame limit ends a load that never finishes; the scene name check after the loop then
    // fails instead of the test hanging.
    for (int frame = 0; frame < 5000 && f.world.SceneName() == "Loading"; ++frame) {
        f.Step();
        // The step may have swapped the scene, and the bar's object went with the old one, so it
        // must not be read again.
        if (f.world.SceneName() != "Loading") break;
        // Equal is allowed, as a frame may leave the bar where it was; only going backwards fails.
        EXPECT_GE(f.Bar(), last);
        rises += f.Bar() > last;
        last = f.Bar();
    }
    EXPECT_EQ(f.world.SceneName(), "MainScene");
    EXPECT_GT(rises, 10) << "the bar moved along with the load";
    EXPECT_EQ(f.world.GetLog().Count("loading is complete"), 0) << "the loader went with its own scene";
}

/// A loader that survives scene loads, so it sees its load done; written as a scene file on disk.
struct KeptLoader : GameFixture {
    // The "#" values name objects by their id in this same scene. The bar sits under the content,
    // so removing the content takes the bar with it.
    explicit KeptLoader(const std::string& target) {
        const nlohmann::json scene = {
            {"scene", "KeptLoader"},
            {"objects",
             {{{"id", "keeper"},
               {"name", "Keeper"},
               {"components",
                {{{"type", "LoadingScript"},
                  {"loadingObj", "#content"},
                  {"loadingFiller", "#bar"},
                  {"sceneToLoad", target}}}},
               {"children",
                {{{"id", "content"},
                  {"name", "Content"},
                  {"children",
                   {{{"id", "bar"},
                     {"name", "Bar"},
                     {"components", {{{"type", "ImageWidget"}, {"fillAmount", 0.0}}}}}}}}}}}}}};
        WriteFile(dir.path / "KeptLoader.scene.json", scene.dump(1));
        // Large enough for the target scene to load within one frame, the opposite of SlowLoad.
        world.SetAsyncBudget(100000);
        const std::string err = world.LoadSceneFile(dir.path / "KeptLoader.scene.json", "KeptLoader").Error();
        EXPECT_EQ(err, "");
        // Has to come before the first step, in which the target scene can already replace this
        // one and take the keeper with it.
        world.DontDestroyOnLoad(Obj("Keeper"));
    }
    // Members are initialised before the constructor's body runs, so the folder is there when the
    // scene file is written.
    TempDir dir{"fd_keptloader"};
};

TEST(BackgroundLoad, LoadDoneInItsFirstFrameLogsAndRemovesTheContentWithoutMovingTheBar) {
    KeptLoader f("Inappurchase");
    f.Step();
    EXPECT_EQ(f.world.SceneName(), "Inappurchase");
    // The first step brings in the new scene; the kept loader's reaction to the finished load is
    // checked after one more.
    f.Step();
    EXPECT_EQ(f.world.GetLog().Count("loading is complete"), 1);
    EXPECT_EQ(f.world.Find("Keeper/Content"), nullptr);
    EXPECT_EQ(FillLinesOf(f.world, "Keeper/Content/Bar"), 0);
    f.Step(5);
    EXPECT_EQ(f.world.GetLog().Count("loading is complete"), 1) << "the loader ended there";
}

TEST(BackgroundLoad, LoadOfAnUnknownSceneIsReportedAndTheLoaderStops) {
    KeptLoader f("NoSuchScene");
    f.Step(3);
    EXPECT_EQ(f.world.SceneName(), "KeptLoader");
    // Three frames have run by now, so a loader that tried again each frame would have logged more
    // than one error.
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 1) << "one report, not one per frame";
    EXPECT_TRUE(f.world.GetLog().Contains("cannot load scene 'NoSuchScene'"));
    EXPECT_NE(f.world.Find("Keeper/Content"), nullptr);
    EXPECT_EQ(f.world.GetLog().Count("loading is complete"), 0);
}

TEST(BackgroundLoad, ASceneNameThatIsAPathIsRefusedAndNothingOutsideTheSceneFolderLoads) {
    // A loadable scene outside the scene folder, reached by an absolute path and by one going up.
    TempDir outside{"fd_outside_scene"};
    // The file itself is valid, so a refusal below comes from the form of the name and not from
    // broken content.
    WriteFile(outside.path / "Outside.scene.json", R"({"objects": [{"name": "Stranger"}]})");
    const std::filesystem::path sceneDir = std::filesystem::path(FD_CONTENT_DIR) / "scenes";
    const std::string absolute = (outside.path / "Outside").string();
    // Worked out from the path text alone, giving one "../" for each folder to climb and then the
    // way down to the file. The scene suffix is left off, as in any scene name.
    const std::string upwards = (outside.path / "Outside").lexically_relative(sceneDir).string();
    // Searching from position 0 finds the text only at the very start. An empty result, when no
    // relative path exists, stops the test here.
    ASSERT_EQ(upwards.rfind("../", 0), 0u) << upwards;
    for (const std::string& target : {absolute, upwards}) {
        SCOPED_TRACE(target);
        KeptLoader f(target);
        f.Step(3);
        EXPECT_EQ(f.world.SceneName(), "KeptLoader");
        EXPECT_EQ(f.world.Find("Stranger"), nullptr);
        EXPECT_TRUE(
            f.world.GetLog().Contains("cannot load scene '" + target + "': a scene is named, not a path"));
        EXPECT_NE(f.world.Find("Keeper/Content"), nullptr) << "the loader stops where it is";
    }
}

}  // namespace
}  // namespace fd::test
