// The character, camera and prop components as scene files write them: every field by its name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CharacterWorld.h"
#include "engine/media/ClipAnimation.h"
#include "engine/media/MeshFilter.h"
#include "game/characters/CamOpenDoor.h"
#include "game/characters/CameraController.h"
#include "game/characters/CombinedMesh.h"
#include "game/characters/MoveCharacter.h"
#include "game/characters/PlayerAnimationC.h"
#include "game/characters/PlayerInputControllerC.h"
#include "game/characters/PlayerMove.h"
#include "game/characters/RPGCamera.h"
#include "game/characters/RotateCamera.h"
#include "game/characters/RotateCar.h"
#include "game/characters/TranslaeObject.h"
#include "game/characters/lookatparticle.h"

namespace fd::test {
namespace {

// Feeds scene text through the real file loader and checks what arrives in the components.
// LoadText writes the text to a file in a temporary directory, since the loader reads from disk,
// and returns the loader's error, which is empty on success. The process id in the directory name
// keeps test processes running side by side from overwriting each other's files. The tests then
// read the fields back from the built objects, and where a scene loads they also step frames to
// see that the loaded values take effect.
std::string LoadText(CharacterWorld& w, const std::string& text, const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("fd_characters_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".scene.json");
    std::ofstream(file) << text;
    return w.world.LoadSceneFile(file, name).Error();
}

TEST(CharacterSceneFile, PropsAndCamerasLoadWithTheirFieldNames) {
    CharacterWorld w;
    // "#kid" refers to an object by its id, not its name. A reference may point to the object that
    // holds it, as the walker's anim does.
    const std::string scene = R"({ "objects": [
      { "id": "kid", "name": "Kid", "components": [
          { "type": "StateAnimator" },
          { "type": "MoveCharacter", "movementspeed": 3, "anim": "#kid" } ] },
      { "id": "goal", "name": "Goal", "transform": { "position": [0, 0, 9] } },
      { "id": "ball", "name": "Ball", "components": [
          { "type": "TranslaeObject", "forward": true, "backward": false, "left": true, "right": false,
            "speed": 2.5, "LookAtObject": "#goal" },
          { "type": "RotateCar", "speed": 8 },
          { "type": "lookatparticle", "Particle": "#goal" } ] },
      { "id": "cam", "name": "Cam", "transform": { "position": [0, 3, -5] }, "components": [
          { "type": "CameraController", "player": "#kid" }, { "type": "CamOpenDoor" },
          { "type": "RotateCamera", "target": "#goal", "enabled": false } ] },
      { "id": "group", "name": "Group", "components": [
          { "type": "MeshFilter", "mesh": "Quad" },
          { "type": "CombinedMesh", "givenposition": [1, 2, 3], "givenscale": [1, 1, 1],
            "givenrotation": [0, 90, 0] } ] }
    ] })";
    ASSERT_EQ(LoadText(w, scene, "Props"), "");

    auto& walker = Comp<MoveCharacter>(w.Obj("Kid"));
    EXPECT_EQ(walker.movementspeed, 3);
    // The same "#id" form yields what the field's type asks for: the StateAnimator component here,
    // the object itself for LookAtObject, and the Transform for the camera's target.
    EXPECT_EQ(walker.anim.Get(), &Comp<StateAnimator>(w.Obj("Kid")));

    SceneObject& ball = w.Obj("Ball");
    auto& mover = Comp<TranslaeObject>(ball);
    EXPECT_TRUE(mover.forward && mover.left && !mover.backward && !mover.right);
    EXPECT_FLOAT_EQ(mover.speed, 2.5f);
    EXPECT_EQ(mover.LookAtObject.Get(), &w.Obj("Goal"));
    EXPECT_FLOAT_EQ(Comp<RotateCar>(ball).speed, 8.0f);
    EXPECT_EQ(Comp<lookatparticle>(ball).Particle.Get(), &w.Obj("Goal"));

    SceneObject& cam = w.Obj("Cam");
    // The offset is worked out from the scene: the camera at (0, 3, -5) minus the kid, who has no
    // transform entry and so stands at the origin.
    ExpectVec(Comp<CameraController>(cam).Offset(), {0, 3, -5});
    EXPECT_NE(cam.GetComponent<CamOpenDoor>(), nullptr);
    // This component is loaded with enabled set to false; it can still be found and its reference
    // is still resolved.
    EXPECT_EQ(Comp<RotateCamera>(cam).target.Get(), &w.Obj("Goal").GetTransform());

    SceneObject& group = w.Obj("Group");
    EXPECT_TRUE(group.ActiveInHierarchy());
    // The given position ends up as the group's own local position, so the components have already
    // run by the time the load returns.
    ExpectVec(group.GetTransform().LocalPosition(), {1, 2, 3});
    // The group's own Quad has four corners and there are no children to add more.
    EXPECT_EQ(MeshOf(group).positions.size(), 4u);

    // A moving target after load: the ball homes in frame by frame.
    w.Step(10);
    // A loose lower bound that shows movement towards the goal at z = 9, not an exact speed.
    EXPECT_GT(ball.GetTransform().Position().z, 0.3f);
}

TEST(CharacterSceneFile, ThePlayerCharacterAndItsCameraLoadWithTheirFieldNames) {
    CharacterWorld w;
    // The floor's box is 1 high and centred at -0.5, so its top is at y = 0. The mover's centre of
    // 0.9 is half its height of 1.8, which puts its lower end at the object's position, 0.02 above
    // the floor.
    const std::string scene = R"({ "objects": [
      { "id": "floor", "name": "Floor", "transform": { "position": [0, -0.5, 0] },
        "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
      { "id": "player", "name": "Player", "tag": "Player", "transform": { "position": [0, 0.02, 0] },
        "components": [
          { "type": "CharacterMover", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0] },
          { "type": "PlayerMove", "speed": 5, "jumpSpeed": 7, "gravity": 18 },
          { "type": "PlayerInputControllerC", "unableToMove": true, "mainModel": "#model", "walkSpeed": 5,
            "sprintSpeed": 10, "sprint": false, "WalkSound": "steps" },
          { "type": "StateAnimator" },
          { "type": "PlayerAnimationC", "b_Animator": false, "runMaxAnimationSpeed": 1.4,
            "backMaxAnimationSpeed": 0.8, "sprintAnimationSpeed": 1.6, "mainModel": "#model",
            "idle": "idle", "walk": "walk", "run": "run", "jump": "jump", "die": "die", "attack": "attack" } ],
        "children": [ { "id": "model", "name": "Model", "components": [
          { "type": "StateAnimator" },
          { "type": "ClipAnimation", "clips": ["idle", "walk", "run", "jump", "die"], "clip": "idle" } ] } ] },
      { "id": "cam", "name": "Camera", "transform": { "position": [0, 2, -4] }, "components": [
          { "type": "RPGCamera", "target": "#player", "targetHeight": 1.5, "targetSide": 0, "distance": 3,
            "xSpeed": 200, "ySpeed": 100, "yMinLimit": -5, "yMaxLimit": 60 } ] }
    ] })";
    ASSERT_EQ(LoadText(w, scene, "Player"), "");
    SceneObject& player = w.Obj("Player");
    auto& move = Comp<PlayerMove>(player);
    EXPECT_FLOAT_EQ(move.jumpSpeed, 7.0f);
    EXPECT_FLOAT_EQ(move.gravity, 18.0f);
    auto& input = Comp<PlayerInputControllerC>(player);
    // The walk further down still takes place with this flag set, so it does not hold back the
    // movement measured there.
    EXPECT_TRUE(input.unableToMove);
    EXPECT_EQ(input.mainModel.Get(), &w.Obj("Player/Model"));
    EXPECT_EQ(input.WalkSound.name, "steps");
    auto& anim = Comp<PlayerAnimationC>(player);
    EXPECT_FLOAT_EQ(anim.sprintAnimationSpeed, 1.6f);
    EXPECT_EQ(anim.attack.name, "attack");
    auto& rpg = Comp<RPGCamera>(w.Obj("Camera"));
    EXPECT_FLOAT_EQ(rpg.yMaxLimit, 60.0f);
    EXPECT_FLOAT_EQ(rpg.distance, 3.0f);

    // Walking forward from the loaded scene: the player moves at the scene's speed, shows the walk
    // clip, and the camera stays 3 m behind the 1.5 m look point.
    w.Step(10);
    w.world.GetInput().SetAxis(InputAxis::Vertical, 0.5f);
    const float z = player.GetTransform().Position().z;
    w.Step(30);
    // Half a push on the axis times the speed of 5 gives 2.5 per second. Dividing by 30 steps of
    // dt keeps the check independent of the step length.
    EXPECT_NEAR((player.GetTransform().Position().z - z) / (30 * w.dt), 2.5f, 0.05f);
    EXPECT_EQ(Comp<ClipAnimation>(w.Obj("Player/Model")).Playing(), "walk");
    // The scene sets targetSide to 0, so the look point is straight above the player, at the
    // targetHeight of 1.5.
    const glm::vec3 pivot = player.GetTransform().Position() + glm::vec3(0, 1.5f, 0);
    // The camera was loaded about 4.03 from this point, at (0, 2, -4), so a distance of 3 shows
    // that it was moved in and then kept up with the walk.
    EXPECT_NEAR(glm::distance(w.Obj("Camera").GetTransform().Position(), pivot), 3.0f, 1e-3f);
}

TEST(CharacterSceneFile, AMisspelledFieldIsRefusedNamingIt) {
    CharacterWorld w;
    // Here the type name is the wrong one: the component is registered as TranslaeObject, and the
    // usual spelling is refused.
    const std::string scene = R"({ "objects": [
      { "id": "ball", "name": "Ball", "components": [ { "type": "TranslateObject", "speed": 1 } ] } ] })";
    const std::string err = LoadText(w, scene, "Typo");
    EXPECT_NE(err.find("TranslateObject"), std::string::npos) << err;
    // The type is right this time and the field differs by one small letter, so names are matched
    // by case. The value is null, which leaves the name as the reason for the refusal.
    const std::string scene2 = R"({ "objects": [
      { "id": "ball", "name": "Ball", "components": [ { "type": "TranslaeObject", "LookAtobject": null } ] } ] })";
    const std::string err2 = LoadText(w, scene2, "Typo2");
    EXPECT_NE(err2.find("LookAtobject"), std::string::npos) << err2;
    // Looked up after both loads: the object entry itself was valid, yet one bad component keeps
    // the whole scene from being built.
    EXPECT_EQ(w.world.Find("Ball"), nullptr) << "a refused scene builds nothing";
}

}  // namespace
}  // namespace fd::test
