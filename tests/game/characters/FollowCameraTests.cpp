// The fixed-offset follower and the turntable camera.
#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "game/characters/CameraController.h"
#include "game/characters/RotateCamera.h"
#include "game/characters/TranslaeObject.h"

namespace fd::test {
namespace {

TEST(CameraController, KeepsTheOffsetItWasPlacedAtAndNeverTurns) {
    CharacterWorld w;
    SceneObject& player = w.Make("Player", {1, 0, 2});
    auto& walker = player.AddComponent<TranslaeObject>();
    walker.forward = true;
    walker.speed = 3.0f;
    CharacterWorld::Activate(player);

    SceneObject& cam = w.Make("Camera", {1, 4, -3});
    cam.GetTransform().SetEulerAngles({20, 0, 0});
    const glm::quat rotation = cam.GetTransform().Rotation();
    cam.AddComponent<CameraController>().player = &player;
    CharacterWorld::Activate(cam);
    ExpectVec(Comp<CameraController>(cam).Offset(), {0, 4, -5});

    for (int i = 0; i < 30; ++i) {
        w.Step();
        // Runs after the frame's moves, so it matches where the player ended this very frame.
        ExpectVec(cam.GetTransform().Position(), player.GetTransform().Position() + glm::vec3(0, 4, -5),
                  1e-4f);
    }
    EXPECT_GT(player.GetTransform().Position().z, 3.0f);
    EXPECT_LT(AngleBetween(cam.GetTransform().Rotation(), rotation), 1e-3f);
}

TEST(CameraController, WithoutAPlayerLogsTheMissingReferenceAndStaysPut) {
    CharacterWorld w;
    SceneObject& cam = w.Make("Camera", {0, 2, 0});
    cam.AddComponent<CameraController>();
    CharacterWorld::Activate(cam);
    w.Step(3);
    EXPECT_GE(w.Errors("CameraController.player"), 2);  // creation and each frame
    ExpectVec(cam.GetTransform().Position(), {0, 2, 0});
}

TEST(RotateCamera, CirclesItsTargetAtTwentyFiveDegreesPerSecond) {
    CharacterWorld w;
    w.dt = 0.1f;
    SceneObject& target = w.Make("Car", {5, 0, 5});
    CharacterWorld::Activate(target);
    SceneObject& cam = w.Make("Camera", {5, 3, -5});  // 10 m behind the car, 3 m up
    cam.AddComponent<RotateCamera>().target = &target.GetTransform();
    CharacterWorld::Activate(cam);

    w.Step(36);  // 3.6 s: 90 degrees
    const glm::vec3 p = cam.GetTransform().Position();
    EXPECT_NEAR(p.y, 3.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(glm::vec2(p.x, p.z), glm::vec2(5, 5)), 10.0f, 1e-3f);
    // A positive turn about +Y takes the -Z side to the -X side (left-handed, Y up).
    ExpectVec(p, {-5, 3, 5}, 1e-2f);
    // The camera turns with its path: its forward, +Z at the start, now points along +X.
    ExpectVec(cam.GetTransform().Forward(), {1, 0, 0}, 1e-3f);
}

TEST(RotateCamera, FollowsAMovingTargetAndStopsWhilePaused) {
    CharacterWorld w;
    SceneObject& target = w.Make("Car");
    CharacterWorld::Activate(target);
    SceneObject& cam = w.Make("Camera", {0, 0, -4});
    cam.AddComponent<RotateCamera>().target = &target.GetTransform();
    CharacterWorld::Activate(cam);

    w.world.SetTimeScale(0.0f);
    w.Step(20);
    ExpectVec(cam.GetTransform().Position(), {0, 0, -4}, 1e-5f);
    w.world.SetTimeScale(1.0f);

    // The turn is about the target's position of the moment: moved target, new centre.
    target.GetTransform().SetPosition({0, 0, -2});
    w.Step();
    const glm::vec3 p = cam.GetTransform().Position();
    EXPECT_NEAR(glm::distance(p, glm::vec3(0, 0, -2)), 2.0f, 1e-4f);
}

}  // namespace
}  // namespace fd::test
