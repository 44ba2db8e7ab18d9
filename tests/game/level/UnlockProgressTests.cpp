// Unlock progress: a completion unlocks the next level and makes it the one to play; never lowers.
#include <gtest/gtest.h>

#include "game/level/CLProgress.h"
#include "game/level/CLProgress1.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

// One row: the saved level before, the level just completed, both stored values afterwards, and
// whether the "Proceed to Level" line is expected in the log.
struct ProgressCase {
    const char* name;
    int savedBefore;
    int currentLevel;
    int levelAfter;
    int savedAfter;
    bool logs;
};

class UnlockProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(UnlockProgress, RaisesSavedLevelOnlyUpwards) {
    const auto& c = GetParam();
    GameFixture f;
    f.store.SetInt("SavedLevel", c.savedBefore);
    auto& progress = f.world.CreateObject("Progress").AddComponent<CLProgress>();
    // "Level" becomes the completed level plus one in each row, while "SavedLevel" changes only if
    // that is higher. With 4 saved and level 1 completed, "Level" becomes 2, "SavedLevel" stays 4
    // and nothing is logged.
    progress.UpdateLevel("Level", c.currentLevel);
    EXPECT_EQ(f.store.GetInt("Level"), c.levelAfter);
    EXPECT_EQ(f.store.GetInt("SavedLevel"), c.savedAfter);
    EXPECT_EQ(f.world.GetLog().Count("Proceed to Level " + std::to_string(c.levelAfter)), c.logs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockProgress,
                         ::testing::Values(ProgressCase{"FirstCompletionOfLevel3", 3, 3, 4, 4, true},
                                           ProgressCase{"EarlierLevelAfterwards", 4, 1, 2, 4, false},
                                           ProgressCase{"LastLevel", 19, 19, 20, 20, true},
                                           ProgressCase{"ReplayFromSuccessPanel", 8, 6, 7, 8, false},
                                           ProgressCase{"FreshStore", 0, 0, 1, 1, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// CLProgress1 keeps its progress under "SavedLevel1". Completing 2 raises that to 3 and must leave
// the "SavedLevel" of CLProgress at 0, so the two kinds of progress cannot unlock each other's
// levels.
TEST(UnlockProgress, OutdoorWriterRaisesOnlyItsOwnNumber) {
    GameFixture f;
    auto& progress = f.world.CreateObject("Progress").AddComponent<CLProgress1>();
    progress.UpdateLevel("Level1", 2);
    EXPECT_EQ(f.store.GetInt("Level1"), 3);
    EXPECT_EQ(f.store.GetInt("SavedLevel1"), 3);
    EXPECT_EQ(f.store.GetInt("SavedLevel"), 0);
}

}  // namespace
}  // namespace fd::test
