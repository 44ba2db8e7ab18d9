// Clip animation as state: playing, cross-fading, per-clip speed, and a missing clip told in the log.
#include <gtest/gtest.h>

#include "engine/media/ClipAnimation.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

struct Clips : WorldFixture {
    Clips() {
        SceneObject& o = world.CreateObject("Model");
        o.SetActive(false);
        anim = &o.AddComponent<ClipAnimation>();
        anim->clips = {{"idle", 1.0f}, {"walk", 1.0f}};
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
    EXPECT_NEAR(f.anim->State("walk")->time, 2.0f * (1.0f + f.dt), 0.05f);
    const auto anims = f.world.GetTrace().Of("anim");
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

}  // namespace
}  // namespace fd::test
