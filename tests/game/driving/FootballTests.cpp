// The football game on the outdoor course: the start, the wait back from the first kid, and a spot
// without an action button.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/characters/TranslaeObject.h"
#include "game/driving/Foo2BallScrip2.h"
#include "game/driving/OutdoorWorld.h"
#include "support/Need.h"

namespace fd::test {
namespace {

// Walks the player into the football spot, presses the action button and times how long it takes
// to show again, which is how the length of a pass is measured. WalkIn starts the game, and
// PressAndWaitForTheButton plays one pass and returns its duration in game seconds. The tests
// change the spot's fields or children before WalkIn, because the start reads them. The waiting
// time girlwait carries over from pass to pass, so the order of the presses matters.
struct Football : OutdoorWorld {
    // The scene is loaded by the base constructor, which runs before this member is bound, so the
    // spot can already be looked up here.
    Football() : spot(*Obj("Level00/FootballSpot").GetComponent<Foo2BallScrip2>()) {}
    void WalkIn() {
        PlacePlayer({-30, 0.02f, 0});
        Step(2);
    }
    /// Presses the action button and returns when it shows again (or after `limit` seconds).
    double PressAndWaitForTheButton(double limit = 20.0) {
        // The loop below depends on the press hiding the button at once; if it were still showing,
        // the result would be 0. On a timeout the result is at least the limit, so a button that
        // stays away fails the comparison instead of hanging the test.
        Press("Canvas/ActionButton");
        const double pressed = Now();
        while (!Active("Canvas/ActionButton") && Now() - pressed < limit) Step();
        return Now() - pressed;
    }
    Foo2BallScrip2& spot;
};

TEST(FootballStart, ThePlayerWalkingInIsPlacedTheCamerasSwitchAndTheButtonShowsOnce) {
    Football f;
    f.WalkIn();
    EXPECT_EQ(f.spot.Player.Get(), &f.Mom());
    EXPECT_LT(glm::distance(f.Mom().GetTransform().Position(),
                            f.Obj("Level00/KickPosition").GetTransform().Position()),
              1e-3f);
    EXPECT_FALSE(f.Active("Cameras/MoveCamera"));
    EXPECT_TRUE(f.Active("Level00/FootballCamera"));
    EXPECT_FALSE(f.Active("Canvas/Joystick"));
    EXPECT_FALSE(Need<BoxCollider>(f.spot.Object()).IsEnabled()) << "the game starts once";
    ASSERT_TRUE(f.Active("Canvas/ActionButton"));
    EXPECT_EQ(f.Comp<Button>("Canvas/ActionButton").ListenerCount(), 1u);
    // Walking out and in again starts nothing more.
    f.PlacePlayer({-30, 0.02f, -6});
    f.Step(2);
    f.WalkIn();
    // A second start would have added another listener, giving 2 here, and one press would then
    // kick twice.
    EXPECT_EQ(f.Comp<Button>("Canvas/ActionButton").ListenerCount(), 1u);
}

struct WaitCase {
    int girlwait;  // as set in the scene
    int afterFirst;
    int afterSecond;
};

class WaitBackFromTheFirstKid : public ::testing::TestWithParam<WaitCase> {};

// A pass to the first kid takes 6 s plus girlwait, and the growth counts from the next such pass.
// From 3: 6 + 3 = 9 s, then 6 + 4 = 10 s, ending at 5. From 5: 11 s, then 12 s, and 6 no longer
// grows. The pass to the second kid takes 12 s whatever the value.
TEST_P(WaitBackFromTheFirstKid, GrowsOnlyWhileAtMostFive) {
    const WaitCase c = GetParam();
    Football f;
    f.spot.girlwait = c.girlwait;
    // Two late frames plus half a frame for rounding: 2.5 * 0.02 = 0.05 s.
    f.WalkIn();
    // Each of a pass's two waits ends on the first frame that reaches it: up to a frame late each.
    const double frames = 2.5 * f.dt;
    EXPECT_NEAR(f.PressAndWaitForTheButton(), 6.0 + c.girlwait, frames) << "first pass to the first kid";
    EXPECT_EQ(f.spot.girlwait, c.afterFirst);
    EXPECT_NEAR(f.PressAndWaitForTheButton(), 12.0, frames) << "pass to the second kid";
    EXPECT_EQ(f.spot.successcount, 1);
    EXPECT_NEAR(f.PressAndWaitForTheButton(), 6.0 + c.afterFirst, frames) << "second pass to the first kid";
    EXPECT_EQ(f.spot.girlwait, c.afterSecond);
    EXPECT_EQ(f.Successes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Girlwait, WaitBackFromTheFirstKid,
                         ::testing::Values(WaitCase{3, 4, 5}, WaitCase{5, 6, 6}, WaitCase{6, 6, 6},
                                           WaitCase{8, 8, 8}),
                         [](const auto& p) { return "From" + std::to_string(p.param.girlwait); });

TEST(FootballWithoutButton, PlacesThePlayerAndSwitchesTheCamerasButNoKickStarts) {
    Football f;
    f.spot.ActionButton = nullptr;
    f.WalkIn();
    EXPECT_LT(glm::distance(f.Mom().GetTransform().Position(),
                            f.Obj("Level00/KickPosition").GetTransform().Position()),
              1e-3f);
    EXPECT_TRUE(f.Active("Level00/FootballCamera"));
    EXPECT_FALSE(f.Active("Canvas/ActionButton"));
    const glm::vec3 ball = f.Obj("Level00/Ball").GetTransform().Position();
    f.StepSeconds(15.0);
    // Compared exactly, without a tolerance, because a ball that was not kicked must not have
    // moved at all.
    EXPECT_EQ(f.Obj("Level00/Ball").GetTransform().Position(), ball);
    EXPECT_FALSE(f.Comp<TranslaeObject>("Level00/Ball").IsEnabled());
    EXPECT_EQ(f.Successes(), 0);
}

TEST(FootballFaults, ASpotWithAMissingParticleChildStopsThereWithALineNamingIt) {
    Football f;
    // With this child gone three are left, at indexes 0 to 2, so the lookup of child 3 fails. The
    // start stops there, before the cameras switch and the button shows.
    f.world.Destroy(f.Obj("Level00/FootballSpot/SpotParticle3"));
    f.Step();
    f.WalkIn();
    EXPECT_TRUE(f.ErrorNames({"Level00/FootballSpot", "Foo2BallScrip2", "has 3 children, child 3"}));
    EXPECT_FALSE(f.Active("Canvas/ActionButton"));
    EXPECT_TRUE(f.Active("Cameras/MoveCamera"));
}

}  // namespace
}  // namespace fd::test
