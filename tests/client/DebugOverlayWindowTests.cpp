// The debug overlay in the window: F3 shows and hides it, and it is painted over the level.
#include <SDL.h>
#include <gtest/gtest.h>

#include "ClientHarness.h"

namespace fd::test {
namespace {

float Brightness(glm::vec4 colour) {
    return colour.x + colour.y + colour.z;
}

void PressF3() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_F3;
        e.key.keysym.sym = SDLK_F3;
        SDL_PushEvent(&e);
    }
}

TEST(DebugOverlayWindow, F3ShowsTheOverlayOverLevelFiveAndHidesItAgain) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainScene", {{"Level", 5}});
    ASSERT_EQ(run.Error(), "");
    run.Host().KeepFrames(true);
    run.Frames(3);
    // Where the frame-time graph goes, top left (empty in a run that is not timed): the level's own
    // picture there first.
    const glm::ivec2 from(20, 70), to(220, 150);
    const glm::vec4 before = MeanColour(run.Host().LastFrame(), from, to);
    const glm::ivec2 traceFrom(10, 560), traceTo(800, 710);
    const int whiteBefore = CountNear(run.Host().LastFrame(), traceFrom, traceTo, {1.0f, 1.0f, 1.0f}, 0.1f);
    ASSERT_FALSE(run.Host().OverlayShown());

    PressF3();
    run.Frames(2);
    EXPECT_TRUE(run.Host().OverlayShown());
    const client::Image& shown = run.Host().LastFrame();
    const glm::vec4 over = MeanColour(shown, from, to);
    EXPECT_LT(Brightness(over), 0.6f * Brightness(before)) << "the graph's dark panel";
    // And the trace's last lines along the bottom, light text on a dark panel.
    EXPECT_GT(CountNear(shown, traceFrom, traceTo, {1.0f, 1.0f, 1.0f}, 0.1f), whiteBefore + 500);

    PressF3();
    run.Frames(2);
    EXPECT_FALSE(run.Host().OverlayShown());
    const glm::vec4 after = MeanColour(run.Host().LastFrame(), from, to);
    EXPECT_NEAR(Brightness(after), Brightness(before), 0.1f);
}

}  // namespace
}  // namespace fd::test
