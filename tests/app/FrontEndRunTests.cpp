// The front-end run through the familyday program from a fresh data folder: launch to level 0 by buttons
// only, as content/scripts/frontend.script plays it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "app/Program.h"
#include "engine/ui/Button.h"
#include "game/frontend/CLManager.h"
#include "game/frontend/ModeSelection.h"
#include "support/TempDir.h"
#include "support/TracedRun.h"

namespace fd {
namespace {

using json = nlohmann::json;

// Plays the front-end script for up to 30 game seconds and hands back the trace as a list of
// events. The launch-to-level test then compares positions in that list: Find gives the index of
// the first match from a starting point, and passing an earlier event's index as that point ties
// the search to one stage of the run. The relaunch test works without a script or trace: it starts
// App twice on one data folder, presses buttons in the first world and checks what the second
// starts with.
std::vector<json> RunFrontEnd() {
    test::TempDir data("fd_frontend_run");
    const std::vector<std::string> args = {
        "--headless",      "--scene", "MainMenu", "--script", FD_CONTENT_DIR "/scripts/frontend.script",
        "--seconds",       "30",      "--trace",  "-",        "--data-dir",
        data.path.string()};
    test::TracedRun run;
    EXPECT_EQ(run.Go(args), 0) << run.err.str();
    return run.trace;
}

bool Has(const json& e, const json& fields) {
    // Only the named fields are compared, so an event may carry more. The key is tested before it
    // is read, since reading a missing key from a const json object is undefined.
    for (auto& [k, v] : fields.items())
        if (!e.contains(k) || e[k] != v) return false;
    return true;
}

/// The first event with `fields` at or after index `from`; events.size() when there is none.
size_t Find(const std::vector<json>& events, const json& fields, size_t from = 0) {
    for (size_t i = from; i < events.size(); ++i)
        if (Has(events[i], fields)) return i;
    // A missing event sorts after every real one. EXPECT_LT(a, b) therefore fails when `a` is
    // missing but holds when only `b` is, so the presence of `b` has to be shown separately.
    return events.size();
}

TEST(FrontEndRun, FromLaunchToLevelZeroByButtonsOnly) {
    const auto events = RunFrontEnd();
    ASSERT_FALSE(events.empty());

    std::vector<std::string> scenes;
    for (const auto& e : events)
        if (e["kind"] == "scene") scenes.push_back(e["name"]);
    // The full list is compared, so a scene loaded twice or an extra stop on the way fails as
    // well.
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "ModeSelection", "LevelSelector", "Loading",
                                                "MainScene"}));

    // The splash bar from empty to full over 7 s, then the menu.
    const size_t empty = Find(events, {{"kind", "fill"}, {"obj", "SplashCanvas/SplashBar"}, {"fill", 0.0}});
    const size_t full = Find(events, {{"kind", "fill"}, {"obj", "SplashCanvas/SplashBar"}, {"fill", 1.0}});
    ASSERT_LT(full, events.size());
    EXPECT_LT(empty, full);
    EXPECT_NEAR(events[full]["t"].get<double>(), 7.0, 0.02);
    const size_t dump = Find(events, {{"kind", "dump"}, {"obj", "SplashCanvas/SplashBar"}});
    ASSERT_LT(dump, events.size());
    // The fill amount is read from the component at index 1, so its type is checked first.
    ASSERT_EQ(events[dump]["components"][1]["type"], "ImageWidget");
    // The bar fills evenly over 7 s, so 3.5 / 7 gives 0.5.
    EXPECT_NEAR(events[dump]["components"][1]["fillAmount"].get<double>(), 0.5, 0.01) << "half full at 3.5 s";
    const size_t menu = Find(events, {{"kind", "active"}, {"obj", "MainCanvas"}, {"on", true}});
    EXPECT_LT(full, menu);

    // Play refused while held back, accepted once the menu is on.
    const size_t refused =
        Find(events, {{"kind", "click"}, {"obj", "MainCanvas/PlayButton"}, {"accepted", false}});
    const size_t accepted =
        Find(events, {{"kind", "click"}, {"obj", "MainCanvas/PlayButton"}, {"accepted", true}});
    ASSERT_LT(accepted, events.size());
    EXPECT_LT(events[refused]["t"].get<double>(), 3.0);
    EXPECT_GT(events[accepted]["t"].get<double>(), 7.0);
    // Searched from the accepted press on, so that an earlier switch of the same object can't
    // stand in for the one the press causes.
    const size_t overlay =
        Find(events, {{"kind", "active"}, {"obj", "LoadingAfterMenu"}, {"on", true}}, accepted);
    const size_t modes = Find(events, {{"kind", "scene"}, {"name", "ModeSelection"}});
    EXPECT_LT(overlay, modes);

    // A character on the way to the indoor grid; level 1 locked, level 0 chosen.
    const size_t character = Find(events, {{"kind", "log"}, {"msg", "aya ha fun ma"}}, modes);
    const size_t grid = Find(events, {{"kind", "scene"}, {"name", "LevelSelector"}});
    EXPECT_LT(character, grid);
    EXPECT_LT(Find(events, {{"kind", "store"}, {"key", "Tutorial"}, {"value", 0}}), grid);
    const size_t locked = Find(events, {{"kind", "log"}, {"msg", "Level is Locked"}}, grid);
    // The search starts at the grid, so a Level stored earlier in the run isn't mistaken for the
    // choice made there.
    const size_t chosen = Find(events, {{"kind", "store"}, {"key", "Level"}, {"value", 0}}, grid);
    EXPECT_LT(locked, chosen);

    // The loading screen's bar, then the gameplay scene playing level 0.
    const size_t loading = Find(events, {{"kind", "scene"}, {"name", "Loading"}}, chosen);
    const size_t bar = Find(events, {{"kind", "fill"}, {"obj", "Loader/LoadingContent/LoadingBar"}}, loading);
    const size_t play = Find(events, {{"kind", "scene"}, {"name", "MainScene"}});
    EXPECT_LT(loading, bar);
    EXPECT_LT(bar, play);
    // Searched from the Loading scene and not from MainScene, so the level counts as switched on
    // even if that is traced ahead of the scene's own event.
    const size_t level0 =
        Find(events, {{"kind", "active"}, {"obj", "Levels/Level00"}, {"on", true}}, loading);
    EXPECT_LT(level0, events.size());
    EXPECT_LT(Find(events, {{"kind", "click"}, {"obj", "Canvas/InfoBox/OKButton"}, {"accepted", true}}, play),
              events.size());
    // The end index means that no error line was found anywhere in the run.
    EXPECT_EQ(Find(events, {{"kind", "log"}, {"level", "error"}}), events.size()) << "no errors on the way";
}

TEST(FrontEndRun, EveryLaunchStartsWithNoModeAndTheFirstCharacter) {
    test::TempDir data("fd_frontend_relaunch");
    AppOptions options;
    options.firstScene = "ModeSelection";
    options.dataDir = data.path;
    Result<std::unique_ptr<App>> first = App::Launch(options);
    ASSERT_TRUE(first.Ok()) << first.Error();
    World& world = first.Value()->GetWorld();
    world.Find("ModeCanvas/OutdoorButton")->GetComponent<Button>()->Press();
    world.Find("CharacterPanelOutdoor/Character4")->GetComponent<Button>()->Press();
    // Shows that the first run really left both values away from 0; otherwise the zeros after the
    // relaunch would prove nothing. The character count starts at 0, so Character4 gives 3.
    ASSERT_EQ(ModeSelection::Modes.In(world), 2);
    ASSERT_EQ(GamePlay::count.In(world), 3);
    // Ends the first run before the second opens the same data folder. `world` refers into that
    // App and must not be used after this.
    first.Value().reset();

    Result<std::unique_ptr<App>> second = App::Launch(options);
    ASSERT_TRUE(second.Ok()) << second.Error();
    EXPECT_EQ(ModeSelection::Modes.In(second.Value()->GetWorld()), 0);
    EXPECT_EQ(GamePlay::count.In(second.Value()->GetWorld()), 0);
    // Called directly, with no mode chosen in this run. The frame after it gives any scene change
    // the call asked for a tick to show in the scene's name.
    second.Value()->GetWorld().Find("CharacterPanelOutdoor")->GetComponent<GamePlay>()->LevelSelect();
    second.Value()->Frame(1.0f / 60.0f);
    EXPECT_EQ(second.Value()->GetWorld().SceneName(), "ModeSelection")
        << "no mode chosen in this run: nowhere to go";
}

}  // namespace
}  // namespace fd
