// Clip animation as state: playing, cross-fading, per-clip speed, layers, and a missing clip told in
// the log.
#include <gtest/gtest.h>

#include "engine/media/ClipAnimation.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

// Plays clips on one model and checks which of them are playing, how far their clocks have run,
// and what reaches the log and trace. The fixture builds its object inactive and fills in the clip
// list and default clip before activating it, so ClipAnimation finds both when it wakes.
struct Clips : WorldFixture {
    Clips() {
        SceneObject& o = world.CreateObject("Model");
        o.SetActive(false);
        anim = &o.AddComponent<ClipAnimation>();
        anim->clips = {{"idle", 1.0f}, {"walk", 1.0f}, {"eat", 1.0f}};
        anim->clip = {"idle", 1.0f};
        o.SetActive(true);
    }
    ClipAnimation* anim = nullptr;
};

TEST(ClipAnimation, PlaysItsDefaultClipThenWhatItIsToldAndAdvancesWithGameTime) {
    Clips f;
    EXPECT_TRUE(f.anim->IsPlaying("idle"));
    EXPECT_TRUE(f.anim->CrossFade("walk", 0.2f));
    f.anim->SetSpeed("walk", 2.0f);
    f.Step();
    f.StepSeconds(1.0);
    EXPECT_TRUE(f.anim->IsPlaying("walk"));
    // Double speed over one step plus one second; the fade does not hold the clip's clock back.
    EXPECT_NEAR(f.anim->State("walk")->time, 2.0f * (1.0f + f.dt), 0.05f);
    const auto anims = f.world.GetTrace().Of("anim");
    // Two clips have played but one entry exists: the default clip's start is not traced.
    ASSERT_EQ(anims.size(), 1u);
    EXPECT_EQ(anims[0]["play"], "walk");
}

TEST(ClipAnimation, AClipTheModelDoesNotHaveIsRefusedAndLogged) {
    Clips f;
    EXPECT_FALSE(f.anim->Play("run"));
    EXPECT_TRUE(f.anim->IsPlaying("idle"));
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Warning), 1);
    EXPECT_TRUE(f.world.GetLog().Contains("Model ClipAnimation has no clip 'run'"));
}

TEST(ClipAnimation, PlayingStopsOnlyTheOtherClipOfItsLayer) {
    Clips f;
    ASSERT_TRUE(f.anim->Play("eat"));
    EXPECT_FALSE(f.anim->IsPlaying("idle")) << "same layer 0: replaced";
    f.anim->SetLayer("eat", 1);
    EXPECT_EQ(f.anim->PlayingOn(1), "eat");
    EXPECT_EQ(f.anim->PlayingOn(0), "") << "moved off layer 0";
    f.anim->CrossFade("walk");
    EXPECT_TRUE(f.anim->IsPlaying("walk"));
    EXPECT_TRUE(f.anim->IsPlaying("eat")) << "a walk on layer 0 leaves layer 1 playing";
    // With a clip playing on each of two layers, the one on the higher layer is shown.
    EXPECT_EQ(f.anim->Showing(), "eat");
    f.StepSeconds(0.5);
    // Both clocks run at once, so being covered by another layer does not pause a clip.
    EXPECT_NEAR(f.anim->State("eat")->time, 0.5f, 0.05f);
    EXPECT_NEAR(f.anim->State("walk")->time, 0.5f, 0.05f);
    f.anim->SetLayer("walk", 1);
    EXPECT_EQ(f.anim->PlayingOn(1), "walk") << "a playing clip moved onto a layer replaces its clip";
    EXPECT_FALSE(f.anim->IsPlaying("eat"));
    f.anim->Stop();
    EXPECT_FALSE(f.anim->IsPlaying());
}

}  // namespace
}  // namespace fd::test
