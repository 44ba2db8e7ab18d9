// The level grids: what each button shows for the stored progress, which presses are refused, reset,
// and what an outdoor choice plays and unlocks.
#include <gtest/gtest.h>

#include "engine/ui/ImageWidget.h"
#include "game/driving/TriggerScript.h"
#include "game/frontend/CLManager.h"
#include "game/frontend/ModeSelection.h"
#include "engine/ui/TextLabel.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

// The grid children are numbered from 0, so the last one is Level19, and a stored 20 has no child
// of its own.
constexpr int cLevels = 20;

// Holds what differs between the two grids, so that one test body can run on both: the scene, the
// store key of the highest open level and the prefix of the icon sprites.
struct Grid {
    const char* scene;
    const char* savedKey;
    const char* iconPrefix;
};
const Grid cIndoor{"LevelSelector", "SavedLevel", "LevelIcon"};
// Cases point at these two objects and LevelChoice tells outdoor from indoor by address, so a copy
// of cOutdoor in a case would be taken for an indoor grid.
const Grid cOutdoor{"LevelSelectorOutdoor", "SavedLevel1", "OutdoorIcon"};

// The number is padded to two digits: Child(7) gives "GridCanvas/LevelCanvas/Level07". The buffer
// has room for exactly seven characters and the terminator, so a three-digit number would be cut
// short.
std::string Child(int i) {
    char name[8];
    std::snprintf(name, sizeof name, "Level%02d", i);
    return std::string("GridCanvas/LevelCanvas/") + name;
}

std::string SpriteOf(GameFixture& f, int i) {
    return f.Comp<ImageWidget>(Child(i)).sprite.name;
}

// The stored value is the index of the highest open level and counts as open itself: 3 gives icons
// on children 0 to 3 and the lock from 4 on. A missing key acts like 0. Values of 20 and 25 open
// the whole grid and must not cause a warning about levels the grid does not have.
TEST(GridRefresh, IconsUpToTheStoredLevelAndTheLockBeyond) {
    struct Case {
        const Grid* grid;
        int saved;  ///< -1: key absent
        int lastIcon;
    };
    const Case cases[] = {{&cIndoor, -1, 0},  {&cIndoor, 3, 3},   {&cIndoor, 19, 19}, {&cIndoor, 20, 19},
                          {&cIndoor, 25, 19}, {&cOutdoor, -1, 0}, {&cOutdoor, 3, 3},  {&cOutdoor, 20, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid->scene << " " << c.grid->savedKey << "=" << c.saved);
        GameFixture f;
        // The key is written before the load because no frame is stepped afterwards: the icons
        // must already be right when Load returns.
        if (c.saved >= 0) f.store.SetInt(c.grid->savedKey, c.saved);
        f.Load(c.grid->scene);
        for (int i = 0; i < cLevels; ++i) {
            char icon[32];
            std::snprintf(icon, sizeof icon, "%s%02d", c.grid->iconPrefix, i);
            EXPECT_EQ(SpriteOf(f, i), i <= c.lastIcon ? icon : "LevelLock") << "child " << i;
        }
        EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Warning), 0);
    }
}

// The check is on the key's presence, since reading a missing integer key gives 0 as well and
// could not tell the two cases apart.
TEST(GridRefresh, TutorialIsWrittenAsZeroOnlyWhileNothingBeyondTheFirstLevelIsOpen) {
    for (int saved : {0, 2}) {
        GameFixture f;
        f.store.SetInt("SavedLevel", saved);
        f.Load("LevelSelector");
        EXPECT_EQ(f.store.HasKey("Tutorial"), saved == 0) << "SavedLevel " << saved;
    }
}

// With 2 stored, children 0, 1 and 2 are open, hence three lines of the second text against one of
// the first for each of the 20 children. The counts also hold the load to a single refresh, as a
// second one would double them. Both texts must match the script's log calls to the letter,
// trailing space included.
TEST(GridRefresh, OutdoorGridLogsEachPassAndEachOpenChild) {
    GameFixture f;
    f.store.SetInt("SavedLevel1", 2);
    f.Load("LevelSelectorOutdoor");
    EXPECT_EQ(f.world.GetLog().Count("idhr aya ha "), cLevels);
    EXPECT_EQ(f.world.GetLog().Count("idhr nahi aya"), 3);
    EXPECT_FALSE(f.store.HasKey("Tutorial"));
}

TEST(GridRefresh, AnOpenChildWithoutAnIconKeepsItsPictureAndIsNamedInAWarning) {
    GameFixture f;
    f.store.SetInt("SavedLevel", 19);
    ASSERT_TRUE(f.world.LoadSceneNow("LevelSelector").Ok());
    auto* grid = f.Obj("GridController").GetComponent<CLManager>();
    grid->levelIcons.resize(18);  // an icon list two short of the grid
    // The load has already refreshed the grid with the full icon list. This second pass sees icons
    // 0 to 17 only, while the stored 19 keeps children 18 and 19 open, so those two have to skip
    // the sprite change and warn.
    grid->Awake();
    EXPECT_EQ(SpriteOf(f, 17), "LevelIcon17");
    EXPECT_EQ(SpriteOf(f, 18), "LevelIcon18") << "kept from the first refresh";
    EXPECT_TRUE(f.world.GetLog().Contains("no icon for level 18"));
    EXPECT_TRUE(f.world.GetLog().Contains("no icon for level 19"));
}

// The stored level itself carries neither mark: with 4 stored, levels 0 to 3 are done, 4 is the
// one to play next and 5 to 19 are locked.
TEST(GridNotes, CompletedLevelsAreMarkedLockedOnesLockedOnBothGrids) {
    for (const Grid& g : {cIndoor, cOutdoor}) {
        GameFixture f;
        f.store.SetInt(g.savedKey, 4);
        f.Load(g.scene);
        f.Step();
        for (int i = 0; i < cLevels; ++i) {
            EXPECT_EQ(f.Active(Child(i) + "/Done"), i < 4) << g.scene << " level " << i;
            EXPECT_EQ(f.Active(Child(i) + "/Lock"), i > 4) << g.scene << " level " << i;
        }
    }
}

TEST(GridNotes, ALockedLevelTappedSaysWhichToFinishFirstForTwoSecondsAnOpenOneSaysNothing) {
    GameFixture f;
    f.store.SetInt("SavedLevel", 2);
    f.Load("LevelSelector");
    f.Step();
    f.Press(Child(9));
    f.Step();
    ASSERT_TRUE(f.Active("GridCanvas/Notice"));
    // The text counts levels from 1, so the stored index 2 is called level 3. It names the level
    // that is open now, not the one before the tapped level 9.
    EXPECT_EQ(f.Comp<TextLabel>("GridCanvas/Notice").text, "Finish level 3 first");
    EXPECT_EQ(f.world.SceneName(), "LevelSelector");
    f.StepSeconds(1.0);
    f.Press(Child(5));  // a second tap keeps it up for two seconds more
    // This is 2.5 s after the first tap but only 1.5 s after the second, so the notice is still up
    // only if the second tap restarted its time. The next 0.6 s bring it to 2.1 s, just past the
    // limit.
    f.StepSeconds(1.5);
    EXPECT_TRUE(f.Active("GridCanvas/Notice"));
    f.StepSeconds(0.6);
    EXPECT_FALSE(f.Active("GridCanvas/Notice"));
    f.Press(Child(2));  // open: the grid goes on to the loading screen at the frame's end
    EXPECT_FALSE(f.Active("GridCanvas/Notice"));
    f.Step();
    EXPECT_EQ(f.world.SceneName(), "Loading");
}

TEST(LevelChoice, UnlockedLevelsAreStoredAndLoadedLockedOnesRefused) {
    struct Case {
        const Grid* grid;
        int saved;
        int pressed;
        bool accepted;
    };
    const Case cases[] = {{&cIndoor, 0, 0, true},  {&cIndoor, 0, 1, false},  {&cIndoor, 3, 2, true},
                          {&cIndoor, 3, 4, false}, {&cIndoor, 19, 19, true}, {&cIndoor, 20, 19, true},
                          {&cOutdoor, 0, 0, true}, {&cOutdoor, 0, 1, false}, {&cOutdoor, 5, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid->scene << " saved " << c.saved << " pressed " << c.pressed);
        GameFixture f;
        f.store.SetInt(c.grid->savedKey, c.saved);
        // Both choice keys start at 7, a level no case presses, so a refused press shows as an
        // untouched 7 and an indoor choice as an untouched Level1.
        f.store.SetInt("Level", 7);
        f.store.SetInt("Level1", 7);
        f.Load(c.grid->scene);
        f.Press(Child(c.pressed));
        f.Step();
        EXPECT_EQ(f.world.GetLog().Count("Level is Locked"), c.accepted ? 0 : 1);
        EXPECT_EQ(f.world.SceneName(), c.accepted ? "Loading" : c.grid->scene);
        // An outdoor choice is stored under its own key and under the key the gameplay scene plays.
        const bool outdoor = c.grid == &cOutdoor;
        EXPECT_EQ(f.store.GetInt("Level"), c.accepted ? c.pressed : 7);
        EXPECT_EQ(f.store.GetInt("Level1"), c.accepted && outdoor ? c.pressed : 7);
    }
}

TEST(LevelChoice, ANegativeLevelIsRefusedOnBothGrids) {
    GameFixture f;
    f.Load("LevelSelector");
    // No button stands for -1, so the method is called directly. A test against the stored level
    // alone would let it through, as -1 is below 0; the refusal needs a lower bound too. The
    // outdoor grid has its own script type, CLManager1, which must keep the same rule.
    f.Obj("GridController").GetComponent<CLManager>()->LevelSelect(-1);
    f.Load("LevelSelectorOutdoor");
    f.Obj("GridController").GetComponent<CLManager1>()->LevelSelect(-1);
    f.Step();
    EXPECT_EQ(f.world.GetLog().Count("Level is Locked"), 2);
    EXPECT_FALSE(f.store.HasKey("Level"));
    EXPECT_FALSE(f.store.HasKey("Level1"));
}

TEST(GridReset, EitherGridsResetEmptiesTheStoreAndOpensTheResetGrid) {
    for (const Grid* grid : {&cIndoor, &cOutdoor}) {
        SCOPED_TRACE(grid->scene);
        GameFixture f;
        f.store.SetInt("SavedLevel", 6);
        f.store.SetInt("SavedLevel1", 2);
        f.store.SetInt("Unlocked", 1);
        f.store.SetInt("Coins", 40);
        f.Load(grid->scene);
        f.Press("GridCanvas/ResetButton");
        f.Step();
        EXPECT_FALSE(f.store.HasKey("SavedLevel"));
        EXPECT_FALSE(f.store.HasKey("SavedLevel1"));
        EXPECT_FALSE(f.store.HasKey("Unlocked"));
        EXPECT_FALSE(f.store.HasKey("Coins"));
        // The scene name is spelled this way in the game and differs from "LevelSelector". Both
        // grids' resets lead here, and with the store empty only level 0 is open.
        EXPECT_EQ(f.world.SceneName(), "LevelSlector");
        EXPECT_EQ(SpriteOf(f, 0), "LevelIcon00");
        EXPECT_EQ(SpriteOf(f, 1), "LevelLock");
    }
}

TEST(OutdoorProgress, CompletingALevelChosenOutdoorsOpensTheNextOutdoorLevel) {
    struct Case {
        int mode;
        int wantSaved1;
    };
    const Case cases[] = {{2, 5}, {1, 0}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GameFixture f;
        // The mode decides which records a finished level raises. Finishing level 4 stores 5 in
        // SavedLevel in all three modes, but in SavedLevel1 only in mode 2.
        ModeSelection::Modes.In(f.world) = c.mode;
        f.StartLevel(4);
        f.Step();
        // Calling the trigger's method completes the level without driving the car into the
        // parking place; the 4.5 s that follow give the completion time to reach the store.
        f.Obj("GameController").GetComponent<TriggerScript>()->StayinParking();
        f.StepSeconds(4.5);
        EXPECT_EQ(f.store.GetInt("SavedLevel"), 5) << "the indoor record is kept as before";
        EXPECT_EQ(f.store.GetInt("SavedLevel1"), c.wantSaved1);
    }
}

}  // namespace
}  // namespace fd::test
