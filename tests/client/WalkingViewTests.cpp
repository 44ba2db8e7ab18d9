// The walking view in the real window: the camera keeps the parent in the picture, a drag on the
// track pad turns it, and walking then goes the way it looks.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ClientHarness.h"
#include "engine/media/Camera.h"
#include "engine/view/FrameView.h"
#include "engine/view/ScreenLayout.h"
#include "game/characters/RPGCamera.h"
#include "support/Need.h"

namespace fd::test {
namespace {

float Yaw(glm::vec3 forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

/// Where `point` lands on the screen of `view`, in normalised device coordinates; nullopt behind it.
std::optional<glm::vec2> Project(const FrameView& view, glm::vec3 point) {
    const glm::vec4 clip = view.camera.projection * view.camera.view * glm::vec4(point, 1.0f);
    if (clip.w <= 0.0f) return std::nullopt;
    return glm::vec2(clip) / clip.w;
}

TEST(WalkingView, TheCameraKeepsTheParentInThePictureAndTheTrackPadTurnsTheWayTheyWalk) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainScene", {{"Level", 0}});
    ASSERT_EQ(run.Error(), "");
    run.Frames(2);
    run.Host().ClickAt(ResolveRect(run.Obj("Canvas/InfoBox/OKButton"), run.Host().ScreenSize()).Centre());
    run.Frames(3);
    run.WaitForAds();  // the level's first ad point shows an interstitial over the level
    ASSERT_EQ(ActiveCamera(run.GetWorld()), &Need<Camera>(run.Obj("Cameras/MoveCamera")));
    Transform& mom = run.Obj("Players/Mom").GetTransform();
    const Transform& cam = run.Obj("Cameras/MoveCamera").GetTransform();
    // The level starts facing the kids' room door; looking north up the hall instead, a second's walk
    // meets no wall.
    Need<RPGCamera>(run.Obj("Cameras/MoveCamera")).SetAngles(0.0f, 20.0f);
    run.Frames(1);

    // A drag to the right across the track pad turns the view to the right.
    const float yawBefore = Yaw(cam.Forward());
    const glm::vec2 pad = ResolveRect(run.Obj("Canvas/TrackPad"), run.Host().ScreenSize()).Centre();
    run.Host().PushMouseButton(pad, true);
    run.Frames(1);
    for (int i = 1; i <= 6; ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = static_cast<int>(pad.x) + 10 * i;
        e.motion.y = static_cast<int>(pad.y);
        e.motion.xrel = 10;
        SDL_PushEvent(&e);
        run.Frames(1);
    }
    run.Host().PushMouseButton(pad + glm::vec2(60.0f, 0.0f), false);
    run.Frames(2);
    const float turned = std::remainder(Yaw(cam.Forward()) - yawBefore, 360.0f);
    EXPECT_GT(turned, 10.0f) << "turned right";

    // Walking forward goes the way the camera now looks, and the camera follows.
    const glm::vec3 start = mom.Position();
    run.Host().PushKey(Key::W, true);
    run.Frames(60);
    run.Host().PushKey(Key::W, false);
    run.Host().KeepFrames(true);
    run.Frames(2);
    glm::vec3 walked = mom.Position() - start;
    walked.y = 0.0f;
    ASSERT_GT(glm::length(walked), 1.0f);
    EXPECT_NEAR(std::remainder(Yaw(mom.Forward()) - Yaw(cam.Forward()), 360.0f), 0.0f, 0.5f)
        << "the parent turned to the camera's heading";
    EXPECT_NEAR(std::remainder(Yaw(walked) - Yaw(cam.Forward()), 360.0f), 0.0f, 15.0f);

    // The parent stands in the middle of the picture, in their clothes' blue.
    const FrameView view = BuildFrameView(run.GetWorld(), run.Host().ScreenSize());
    const auto at = Project(view, mom.Position() + glm::vec3(0.0f, 0.9f, 0.0f));
    ASSERT_TRUE(at.has_value()) << "the parent is in front of the camera";
    EXPECT_LT(std::abs(at->x), 0.3f);
    EXPECT_LT(std::abs(at->y), 0.6f);
    const glm::ivec2 size = run.Host().ScreenSize();
    const glm::ivec2 pixel((at->x * 0.5f + 0.5f) * static_cast<float>(size.x),
                           (0.5f - at->y * 0.5f) * static_cast<float>(size.y));
    const glm::vec4 seen = MeanColour(run.Host().LastFrame(), pixel - 3, pixel + 3);
    EXPECT_GT(seen.z, seen.x + 0.1f) << "blue at " << pixel.x << "," << pixel.y;
}

}  // namespace
}  // namespace fd::test
