// App launches: fresh world-local values every time, store writes saved by the end of their frame, a failed
// save logged and retried, the systems hook, and a first scene that does not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "engine/core/WorldLocal.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

namespace fd {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// One level up from FD_TEST_DATA_DIR and then into app/data/scenes; App::Launch gets this as its
// sceneDir, and the tests pick a scene from it by bare name.
const fs::path cScenes = fs::path(FD_TEST_DATA_DIR) / ".." / "app" / "data" / "scenes";

// Base options for each launch here. The trace is kept in memory so a test can query it through
// GetTrace(), and the data directory is the caller's own TempDir, so settings saved by one test
// don't reach another.
AppOptions Options(const fs::path& data) {
    AppOptions o;
    o.firstScene = "Plain";
    o.sceneDir = cScenes;
    o.dataDir = data;
    o.trace.keepInMemory = true;
    return o;
}

// A value of the kind the game keeps for a run (an instance counter), held by each world.
constexpr WorldLocal<int> cDoorsOpened{};

TEST(App, EveryLaunchStartsFromFreshWorldLocals) {
    TempDir dir;
    Result<std::unique_ptr<App>> first = App::Launch(Options(dir.path));
    ASSERT_TRUE(first.Ok()) << first.Error();
    // In() names the world outright because no frame has run yet; the plain cDoorsOpened() after
    // Frame() reads whichever world is current.
    cDoorsOpened.In(first.Value()->GetWorld()) = 3;  // the first game changes it
    first.Value()->Frame(1.0f / 60.0f);
    EXPECT_EQ(cDoorsOpened(), 3) << "the world that ran last is the current one";
    first.Value().reset();

    // Launched on the same data directory as the first, so a 3 carried over in memory or through
    // saved files would both show up as something other than 0.
    Result<std::unique_ptr<App>> second = App::Launch(Options(dir.path));
    ASSERT_TRUE(second.Ok()) << second.Error();
    EXPECT_EQ(cDoorsOpened.In(second.Value()->GetWorld()), 0);
    EXPECT_EQ(second.Value()->GetWorld().SceneName(), "Plain");
    // The first world ran one frame, so a reused one could not report 0 here.
    EXPECT_EQ(second.Value()->GetWorld().GetTime().frameCount, 0u) << "a new world, not the old one";
}

TEST(App, StoreWriteIsOnDiskByTheEndOfItsFrameAndTraced) {
    TempDir dir;
    AppOptions options = Options(dir.path);
    // The same key twice, applied in order: 7 overwrites 2, and the store is left with a change
    // that the first frame writes out.
    options.settings = {{"Level", 2}, {"Level", 7}};
    Result<std::unique_ptr<App>> launch = App::Launch(options);
    ASSERT_TRUE(launch.Ok()) << launch.Error();
    App& app = *launch.Value();
    EXPECT_EQ(app.Store().GetInt("Level"), 7) << "the later --set wins";
    EXPECT_FALSE(fs::exists(dir.path / "settings.json")) << "nothing is saved before the first frame ends";

    app.Frame(0.1f);
    EXPECT_EQ(ReadFile(dir.path / "settings.json"), "{\n  \"Level\": 7\n}\n");

    // Three operations inside one frame. DeleteAll drops the saved Level and the Stars just set,
    // while Sound, set after it, survives. The file holds only the end state, but the trace keeps
    // each operation in call order.
    app.Store().SetInt("Stars", 3);
    app.Store().DeleteAll();
    app.Store().SetInt("Sound", 1);
    app.Frame(0.1f);
    EXPECT_NE(ReadFile(dir.path / "settings.json").find("\"Sound\": 1"), std::string::npos);
    EXPECT_EQ(ReadFile(dir.path / "settings.json").find("Level"), std::string::npos);

    const auto stores = app.GetWorld().GetTrace().Of("store");
    ASSERT_EQ(stores.size(), 3u) << "--set values are applied before the world and its trace exist";
    EXPECT_EQ(stores[0]["key"], "Stars");
    EXPECT_EQ(stores[0]["value"], 3);
    EXPECT_EQ(stores[1]["op"], "deleteAll");
    EXPECT_FALSE(stores[1].contains("key"));
    EXPECT_EQ(stores[2]["key"], "Sound");
}

TEST(App, FailedSaveIsLoggedOnceAndRetriedUntilItWorks) {
    TempDir dir;
    Result<std::unique_ptr<App>> launch = App::Launch(Options(dir.path));
    ASSERT_TRUE(launch.Ok()) << launch.Error();
    App& app = *launch.Value();
    // A directory where the saved file must go makes every save fail at its rename, even for root.
    fs::create_directories(dir.path / SettingsStore::cFileName);
    app.Store().SetInt("Level", 4);
    // Two frames with the obstacle in place, so the count below can tell a single report from one
    // per frame.
    app.Frame(0.1f);
    app.Frame(0.1f);
    Log& log = app.GetWorld().GetLog();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << "one line, not one per frame";
    EXPECT_TRUE(log.Contains("settings not saved"));
    // The store stays dirty after a failure, which is what lets a later frame save without another
    // SetInt.
    EXPECT_TRUE(app.Store().IsDirty());
    // Checks for a regular file because the blocking directory itself exists at that path.
    EXPECT_FALSE(fs::is_regular_file(dir.path / "settings.json"));

    fs::remove_all(dir.path / SettingsStore::cFileName);
    app.Frame(0.1f);
    EXPECT_FALSE(app.Store().IsDirty());
    EXPECT_EQ(ReadFile(dir.path / "settings.json"), "{\n  \"Level\": 4\n}\n");
}

/// Notes when the scene it was installed before arrives.
class SceneWatcher : public WorldSystem {
public:
    // Holds a pointer to the caller's vector, which must outlive the world. The test below
    // declares its vector before the launch result, so it is destroyed after it.
    explicit SceneWatcher(std::vector<std::string>& seen) : mSeen(&seen) {}
    void SceneLoaded(World& world) override { mSeen->push_back(world.SceneName()); }

private:
    std::vector<std::string>* mSeen;
};

TEST(App, InstalledSystemsAreInPlaceBeforeTheFirstSceneLoads) {
    TempDir dir;
    std::vector<std::string> seen;
    bool storeReady = false;
    AppOptions options = Options(dir.path);
    options.adsMode = "none";
    options.installSystems = [&](World& world) {
        // Evaluated inside the hook, so it shows the store is already attached to the world, with
        // its path set, when systems are installed.
        storeReady = world.Store().FilePath() == dir.path / "settings.json";
        world.AddSystem<SceneWatcher>(seen);
    };
    Result<std::unique_ptr<App>> launch = App::Launch(options);
    ASSERT_TRUE(launch.Ok()) << launch.Error();
    EXPECT_TRUE(storeReady);
    // Exactly one entry: a system added after the scene load would have left the list empty.
    EXPECT_EQ(seen, std::vector<std::string>{"Plain"});
    EXPECT_EQ(launch.Value()->Options().adsMode, "none");
}

TEST(App, FirstSceneThatDoesNotLoadIsAnErrorAndSavesNothing) {
    TempDir dir;
    AppOptions options = Options(dir.path);
    // Gives the store something to save, so the missing file at the end means the failed launches
    // wrote nothing, not that there was nothing to write.
    options.settings = {{"Level", 3}};
    for (const char* scene : {"Broken", "Missing"}) {
        options.firstScene = scene;
        Result<std::unique_ptr<App>> launch = App::Launch(options);
        EXPECT_FALSE(launch.Ok());
        EXPECT_NE(launch.Error().find(std::string("cannot load scene '") + scene + "'"), std::string::npos)
            << launch.Error();
    }
    // Checked once after the loop, since both launches share this directory.
    EXPECT_FALSE(fs::exists(dir.path / "settings.json"));
}

}  // namespace
}  // namespace fd
