// What the success panel tells a player: the reward and the total counting up to take it in; and the
// rating panel, asked once after the level the scene names.
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "game/driving/TriggerScript.h"
#include "game/level/GameManager.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

struct Won : GameFixture {
    /// Level `level` started with `score` in the store, confirmed and won; the panel opens at 3 s.
    Won(int level, int score) {
        store.SetInt("TotalScore", score);
        StartLevel(level);
        Step();
        Press("Canvas/InfoBox/OKButton");
        Obj("GameController").GetComponent<TriggerScript>()->StayinParking();
        StepSeconds(3.1);
    }
    std::string Text(const std::string& path) { return Comp<TextLabel>(path).text; }
    int Shown() { return std::stoi(Text("Canvas/SuccessBox/TotalText").substr(std::string("Score ").size())); }
};

TEST(RewardTally, TheRewardShowsAndTheTotalCountsUpFromTheOldToTheNew) {
    Won f(7, 1000);
    ASSERT_TRUE(f.Active("Canvas/SuccessBox"));
    EXPECT_EQ(f.Text("Canvas/SuccessBox/RewardText"), "+500");
    f.StepSeconds(0.2);
    EXPECT_EQ(f.Shown(), 1000) << "the count waits a moment";
    f.StepSeconds(0.7);
    const int partway = f.Shown();
    EXPECT_GT(partway, 1000);
    EXPECT_LT(partway, 1500);
    f.StepSeconds(1.0);
    EXPECT_EQ(f.Text("Canvas/SuccessBox/TotalText"), "Score 1500");
    // Only where the count starts and ends is traced.
    int traced = 0;
    for (const auto& e : f.world.GetTrace().Events())
        if (e["kind"] == "text" && e["obj"] == "Canvas/SuccessBox/TotalText") ++traced;
    EXPECT_EQ(traced, 2);
}

TEST(RatePrompt, TheRatingPanelOpensAfterItsLevelOnceAndNeverAgain) {
    struct Case {
        const char* what;
        int level;
        bool askedBefore;
        bool asks;
    };
    const Case cases[] = {
        {"the scene's level, first time", 2, false, true},
        {"the scene's level, asked before", 2, true, false},
        {"another level", 7, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Won f(c.level, 0);
        if (c.askedBefore) f.store.SetInt("RatePromptShown", 1);
        // Asked before: the prompt looked when the panel opened, so open it again as a new run would.
        if (c.askedBefore) {
            f.Obj("Canvas/SuccessBox").SetActive(false);
            f.Obj("Canvas/SuccessBox").SetActive(true);
        }
        EXPECT_FALSE(f.Active("Canvas/RateBox")) << "not at once: the reward counts first";
        f.StepSeconds(2.5);
        EXPECT_EQ(f.Active("Canvas/RateBox"), c.asks);
        EXPECT_EQ(f.store.HasKey("RatePromptShown"), c.asks || c.askedBefore);
    }
}

}  // namespace
}  // namespace fd::test
