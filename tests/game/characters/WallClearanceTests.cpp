// A camera riding on a character stays on the character's side of a wall, and goes back to its place
// once the way is clear.
#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/WallClearance.h"

namespace fd::test {
namespace {

/// A character at the origin with a camera 3 m in front of it at head height, and a wall 2 m in
/// front of it (its near face at z = 1.9) with the given tag.
struct Rig {
    CharacterWorld w;
    SceneObject* person = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* wall = nullptr;
    BoxCollider* box = nullptr;

    explicit Rig(const char* wallTag) {
        wall = &w.Make("Wall", {0, 1, 2});
        wall->SetTag(wallTag);
        box = &wall->AddComponent<BoxCollider>();
        box->SetSize({10, 10, 0.2f});
        CharacterWorld::Activate(*wall);
        person = &w.Make("Person");
        camera = &w.Make("SuccessCamera", {0, 1.6f, 3.0f}, &person->GetTransform());
        camera->AddComponent<WallClearance>();
        CharacterWorld::Activate(*camera);
        CharacterWorld::Activate(*person);
    }
};

TEST(WallClearance, AnySolidWallBetweenTheCharacterAndItsCameraBringsTheCameraInFrontOfIt) {
    // Whatever its tag; a trigger volume is not a wall.
    struct Case {
        const char* tag;
        bool trigger;
        bool pulled;
    };
    for (const Case c :
         {Case{"Wall", false, true}, Case{"Untagged", false, true}, Case{"Wall", true, false}}) {
        Rig r(c.tag);
        r.box->SetTrigger(c.trigger);
        r.w.Step(2);
        const glm::vec3 p = r.camera->GetTransform().Position();
        if (c.pulled)
            EXPECT_NEAR(p.z, 1.7f, 1e-3f) << c.tag << ": a 0.2 m ball's centre off the face at 1.9";
        else
            ExpectVec(p, {0, 1.6f, 3.0f}, 1e-4f, c.tag);
    }
}

TEST(WallClearance, OnceTheWayIsClearTheCameraGoesBackToItsPlaceAndFollowsTheCharacter) {
    Rig r("Wall");
    r.w.Step(2);
    ASSERT_NEAR(r.camera->GetTransform().Position().z, 1.7f, 1e-3f);
    r.person->GetTransform().SetPosition({0, 0, -5});  // stepped back: the wall is now beyond the camera
    r.w.Step(2);
    ExpectVec(r.camera->GetTransform().Position(), {0, 1.6f, -2.0f});
}

}  // namespace
}  // namespace fd::test
