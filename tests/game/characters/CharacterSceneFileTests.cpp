// The character, camera and prop components as scene files write them: every field by its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "CharacterWorld.h"
#include "engine/media/Mesh.h"
#include "game/characters/CamOpenDoor.h"
#include "game/characters/CameraController.h"
#include "game/characters/CombinedMesh.h"
#include "game/characters/MoveCharacter.h"
#include "game/characters/RotateCamera.h"
#include "game/characters/RotateCar.h"
#include "game/characters/TranslaeObject.h"
#include "game/characters/lookatparticle.h"

namespace fd::test {
namespace {

std::string LoadText(CharacterWorld& w, const std::string& text, const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("fd_characters_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".scene.json");
    std::ofstream(file) << text;
    return w.world.LoadSceneFile(file, name);
}

TEST(CharacterSceneFile, PropsAndCamerasLoadWithTheirFieldNames) {
    CharacterWorld w;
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
    EXPECT_EQ(walker.anim.Get(), &Comp<StateAnimator>(w.Obj("Kid")));

    SceneObject& ball = w.Obj("Ball");
    auto& mover = Comp<TranslaeObject>(ball);
    EXPECT_TRUE(mover.forward && mover.left && !mover.backward && !mover.right);
    EXPECT_FLOAT_EQ(mover.speed, 2.5f);
    EXPECT_EQ(mover.LookAtObject.Get(), &w.Obj("Goal"));
    EXPECT_FLOAT_EQ(Comp<RotateCar>(ball).speed, 8.0f);
    EXPECT_EQ(Comp<lookatparticle>(ball).Particle.Get(), &w.Obj("Goal"));

    SceneObject& cam = w.Obj("Cam");
    ExpectVec(Comp<CameraController>(cam).Offset(), {0, 3, -5});
    EXPECT_NE(cam.GetComponent<CamOpenDoor>(), nullptr);
    EXPECT_EQ(Comp<RotateCamera>(cam).target.Get(), &w.Obj("Goal").GetTransform());

    SceneObject& group = w.Obj("Group");
    EXPECT_TRUE(group.ActiveInHierarchy());
    ExpectVec(group.GetTransform().LocalPosition(), {1, 2, 3});
    EXPECT_EQ(MeshOf(group).positions.size(), 4u);

    // A moving target after load: the ball homes in frame by frame.
    w.Step(10);
    EXPECT_GT(ball.GetTransform().Position().z, 0.3f);
}

TEST(CharacterSceneFile, AMisspelledFieldIsRefusedNamingIt) {
    CharacterWorld w;
    const std::string scene = R"({ "objects": [
      { "id": "ball", "name": "Ball", "components": [ { "type": "TranslateObject", "speed": 1 } ] } ] })";
    const std::string err = LoadText(w, scene, "Typo");
    EXPECT_NE(err.find("TranslateObject"), std::string::npos) << err;
    const std::string scene2 = R"({ "objects": [
      { "id": "ball", "name": "Ball", "components": [ { "type": "TranslaeObject", "LookAtobject": null } ] } ] })";
    const std::string err2 = LoadText(w, scene2, "Typo2");
    EXPECT_NE(err2.find("LookAtobject"), std::string::npos) << err2;
    EXPECT_EQ(w.world.Find("Ball"), nullptr) << "a refused scene builds nothing";
}

}  // namespace
}  // namespace fd::test
