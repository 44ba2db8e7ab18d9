// The orbit camera: angle clamping, pitch limits, orbit placement, turning the character, and the
// wall test on real colliders.
#include <gtest/gtest.h>

#include "PlayerRig.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/Options.h"
#include "engine/store/SettingsStore.h"
#include "game/characters/RPGCamera.h"

namespace fd::test {
namespace {

// Calls the static helper directly, without a world. An angle below -360 or above 360 loses one
// turn first and is then clamped: 400 becomes 40, which lies inside -360 to 360 and is kept.
TEST(RPGCamera, ClampAngleBringsBackOneTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {-400, -10, 70, -10},  // -400 becomes -40, then clamped
        {30, -10, 70, 30},      {-10, -10, 70, -10},     {70, -10, 70, 70},
        {75, -10, 70, 70},      {-20, -10, 70, -10},     {400, -360, 360, 40},
        {-370, -360, 360, -10}, {-360, -360, 360, -360},  // exactly -360 is not below -360
        {360, -360, 360, 360},  {800, -720, 720, 440},    // only one turn is taken off
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RPGCamera::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

// A bare target with no collider and a camera that orbits it, for the tests that need no real
// character. The world is held by reference and must outlive this object.
struct Orbit {
    explicit Orbit(CharacterWorld& w, const glm::vec3& targetAt = {0, 0, 0}) : world(w) {
        target = &w.Make("Player", targetAt);
        CharacterWorld::Activate(*target);
        camera = &w.Make("Camera", {0, 2, -4});
        rpg = &camera->AddComponent<RPGCamera>();
        // Set before the camera is activated, because activation already reads the camera's
        // starting state and the first step needs a target.
        rpg->target = &target->GetTransform();
        CharacterWorld::Activate(*camera);
    }
    Input& In() { return world.world.GetInput(); }
    /// Where the camera stands for the current yaw and pitch when nothing is in the way.
    glm::vec3 Expected() const {
        // Pitch and yaw are read back from the camera, so this checks the placement against the
        // angles and says nothing about whether the angles themselves are right.
        const glm::quat r = EulerToQuat({rpg->Pitch(), rpg->Yaw(), 0});
        // The side offset is scaled by the distance. With both angles at zero, a target at (3, 0,
        // 3), a distance of 4 and a side of -0.15, x is 3 + 0.6, z is 3 - 4 and the height adds
        // 1.2, which gives (3.6, 1.2, -1).
        return target->GetTransform().Position() - r * glm::vec3(rpg->targetSide, 0, 1) * rpg->distance +
               glm::vec3(0, rpg->targetHeight, 0);
    }
    CharacterWorld& world;
    SceneObject* target = nullptr;
    SceneObject* camera = nullptr;
    RPGCamera* rpg = nullptr;
};

TEST(RPGCamera, StandsBehindTheTargetAndOrbitsWithTheTrackPad) {
    CharacterWorld w;
    Orbit o(w, {3, 0, 3});
    w.Step();
    // Placed level and facing +Z: 4 m behind, 1.2 m up, shifted by the side offset.
    ExpectVec(o.camera->GetTransform().Position(), {3.6f, 1.2f, -1.0f}, 1e-4f);

    o.In().SetAxis(InputAxis::MouseX, 1.0f);
    w.Step();
    EXPECT_NEAR(o.rpg->Yaw(), 5.0f, 1e-4f) << "250 x 0.02 per frame, whatever the frame time";
    o.In().SetAxis(InputAxis::MouseX, 0.0f);
    o.In().SetAxis(InputAxis::MouseY, -1.0f);
    w.Step();
    // The sign is turned round: a MouseY of -1 raises the pitch. Yaw stays at 5 because MouseX was
    // put back to zero first.
    EXPECT_NEAR(o.rpg->Pitch(), 2.4f, 1e-4f);
    ExpectVec(o.camera->GetTransform().Position(), o.Expected(), 1e-4f);
    EXPECT_LT(AngleBetween(o.camera->GetTransform().Rotation(), EulerToQuat({2.4f, 5.0f, 0})), 1e-2f);
    // The camera keeps its distance from the raised look point.
    const glm::vec3 pivot = o.target->GetTransform().Position() + glm::vec3(0, 1.2f, 0);
    // The side offset is at right angles to the arm, so the distance is the long side of a
    // triangle: 4 x sqrt(1 + 0.0225), about 4.045 m rather than 4.
    EXPECT_NEAR(glm::distance(o.camera->GetTransform().Position(), pivot),
                4.0f * std::sqrt(1.0f + 0.15f * 0.15f), 1e-3f);
}

// The stored number is a percentage of the normal 5 degrees a frame: 50 gives 2.5 and 200 gives
// 10. A stored 9999 is held to 300, which gives 15, and with nothing stored the turn is the plain
// 5.
TEST(RPGCamera, ThePlayersLookSensitivityScalesTheTurn) {
    struct Case {
        int stored;  // -1: no option stored
        float yaw;
    };
    for (const Case c : {Case{-1, 5.0f}, Case{50, 2.5f}, Case{200, 10.0f}, Case{9999, 15.0f}}) {
        CharacterWorld w;
        std::vector<std::string> warnings;
        SettingsStore store = SettingsStore::Open({}, warnings);
        w.world.SetStore(&store);
        if (c.stored >= 0) store.SetInt(options::cLookSensitivity.key, c.stored);
        Orbit o(w);
        o.In().SetAxis(InputAxis::MouseX, 1.0f);
        w.Step();
        EXPECT_NEAR(o.rpg->Yaw(), c.yaw, 1e-4f) << "sensitivity " << c.stored << " (held to 300%)";
    }
}

TEST(RPGCamera, PitchStaysWithinTheLimits) {
    // At 2.4 degrees for each unit, 50 units ask for 120 degrees in one frame, far past either
    // limit, so the first step already tests the clamp and the later ones test that it holds.
    for (const float mouseY : {-50.0f, 50.0f}) {
        CharacterWorld w;
        Orbit o(w);
        o.In().SetAxis(InputAxis::MouseY, mouseY);
        for (int i = 0; i < 10; ++i) {
            w.Step();
            EXPECT_GE(o.rpg->Pitch(), -10.0f);
            EXPECT_LE(o.rpg->Pitch(), 70.0f);
        }
        EXPECT_FLOAT_EQ(o.rpg->Pitch(), mouseY < 0 ? 70.0f : -10.0f);
        const float shown = o.camera->GetTransform().EulerAngles().x;
        // The transform reports angles from 0 upwards, so a pitch of -10 is read back as 350.
        EXPECT_NEAR(shown, mouseY < 0 ? 70.0f : 350.0f, 1e-2f);
    }
}

TEST(RPGCamera, TurnsTheCharacterOnlyWhileAMovementAxisIsUsed) {
    CharacterWorld w;
    Orbit o(w);
    o.In().SetAxis(InputAxis::MouseX, 6.0f);  // 30 degrees a frame
    w.Step(2);
    EXPECT_NEAR(o.rpg->Yaw(), 60.0f, 1e-3f);
    EXPECT_NEAR(o.target->GetTransform().EulerAngles().y, 0.0f, 1e-3f) << "standing still: not turned";

    for (const InputAxis axis : {InputAxis::Vertical, InputAxis::Horizontal}) {
        // A small negative value is used on purpose: neither the sign nor a full deflection
        // matters for turning the character.
        o.In().SetAxis(axis, -0.3f);
        w.Step();
        // MouseX is still held at 6, so the yaw goes on from 60 to 90 and then 120. The character
        // must match the yaw of the same frame, not that of the frame before.
        EXPECT_NEAR(o.target->GetTransform().EulerAngles().y, o.rpg->Yaw(), 1e-2f) << ActionName(axis);
        o.In().SetAxis(axis, 0.0f);
    }
    const float turned = o.target->GetTransform().EulerAngles().y;
    // The camera turns another 30 degrees here while both movement axes are zero, so a character
    // that still followed it would show up.
    w.Step();
    EXPECT_NEAR(o.target->GetTransform().EulerAngles().y, turned, 1e-3f);
}

TEST(RPGCamera, StartsFromItsPlacementAndFreezesItsBodyRotation) {
    CharacterWorld w;
    SceneObject& target = w.Make("Player");
    CharacterWorld::Activate(target);
    SceneObject& cam = w.Make("Camera");
    cam.GetTransform().SetEulerAngles({20, 135, 0});
    auto& body = cam.AddComponent<RigidBody>();
    body.isKinematic = true;
    auto& rpg = cam.AddComponent<RPGCamera>();
    rpg.target = &target.GetTransform();
    CharacterWorld::Activate(cam);
    // No step has run yet, so these angles come from activation alone. The first step would turn
    // the yaw to the target's own heading.
    EXPECT_NEAR(rpg.Yaw(), 135.0f, 1e-3f);
    EXPECT_NEAR(rpg.Pitch(), 20.0f, 1e-3f);
    EXPECT_EQ(body.constraints, BodyConstraints::FreezeRotation);
}

TEST(RPGCamera, AnySolidWallBetweenTargetAndCameraPullsItInAndATriggerDoesNot) {
    struct Case {
        const char* tag;
        bool trigger;
        bool pulled;
    };
    // The first two cases differ only in the tag, which must make no difference; the third keeps
    // the tag and changes only the trigger flag.
    for (const Case c :
         {Case{"Wall", false, true}, Case{"Untagged", false, true}, Case{"Wall", true, false}}) {
        CharacterWorld w;
        SceneObject& wall = w.Make("Wall", {0, 1, -2});
        wall.SetTag(c.tag);
        auto& box = wall.AddComponent<BoxCollider>();
        box.SetSize({10, 10, 0.2f});
        box.SetTrigger(c.trigger);
        CharacterWorld::Activate(wall);
        Orbit o(w);
        w.Step(2);
        const glm::vec3 p = o.camera->GetTransform().Position();
        if (c.pulled) {
            // The face towards the target is at z = -1.9; the camera's 0.2 m ball stops against it.
            EXPECT_NEAR(p.z, -1.7f, 1e-3f) << c.tag;
            // The arm is measured from the look point, not from the target's origin: 0.15 m to the
            // side and 1.2 m up.
            EXPECT_NEAR(o.rpg->ArmLength(), glm::distance(p, glm::vec3(0.15f, 1.2f, 0.0f)), 1e-3f);
        } else {
            ExpectVec(p, o.Expected(), 1e-4f, c.tag);
        }
    }
}

TEST(RPGCamera, PulledInAtOnceItLetsTheArmOutGentlyOnceTheWayIsClear) {
    CharacterWorld w;
    SceneObject& wall = w.Make("Wall", {0, 1, -2});
    wall.AddComponent<BoxCollider>().SetSize({10, 10, 0.2f});
    Orbit o(w);
    w.Step(2);
    // The wall goes up behind them once the camera stands there.
    CharacterWorld::Activate(wall);
    w.Step();
    const float pulled = o.rpg->ArmLength();
    // The arm should be a little over 1.7 m here. Without a real pull the checks on its return
    // would prove nothing.
    ASSERT_LT(pulled, 2.0f);
    wall.SetActive(false);
    w.Step();
    const float dt = w.world.GetTime().deltaTime;
    // Going out is limited by speed and frame time, while going in is not, so a single frame may
    // add no more than armReturnSpeed x dt.
    EXPECT_NEAR(o.rpg->ArmLength(), pulled + o.rpg->armReturnSpeed * dt, 1e-3f) << "one frame's worth out";
    // Long enough for the arm to come all the way out again at that speed.
    w.Step(120);
    ExpectVec(o.camera->GetTransform().Position(), o.Expected(), 1e-3f);
    wall.SetActive(true);
    w.Step();
    EXPECT_NEAR(o.rpg->ArmLength(), pulled, 1e-3f) << "back in within one frame";
}

// The wall's near face is at z = -0.9, so straight behind them the 0.2 m ball would have only
// about 0.7 m. The camera then picks another yaw instead of staying squeezed there.
TEST(RPGCamera, PutDownWithAWallBehindThemItStartsFromTheNearestSideWithRoom) {
    for (const bool wallToTheRight : {false, true}) {
        CharacterWorld w;
        // A wall just behind them, and one more to one side of them: the other side has room.
        SceneObject& behind = w.Make("Behind", {0, 1, -1});
        behind.AddComponent<BoxCollider>().SetSize({30, 10, 0.2f});
        CharacterWorld::Activate(behind);
        SceneObject& side = w.Make("Side", {wallToTheRight ? 1.5f : -1.5f, 1, 0});
        side.AddComponent<BoxCollider>().SetSize({0.2f, 10, 30});
        CharacterWorld::Activate(side);
        Orbit o(w);
        w.Step();
        EXPECT_GT(o.rpg->ArmLength(), 0.5f * o.rpg->distance) << "room enough, not squeezed against the wall";
        // Facing +Z the camera stands behind at -Z; with the walls there and on one side it comes round
        // to the open side (+X is their right).
        const float yaw = std::remainder(o.rpg->Yaw(), 360.0f);
        // The remainder brings the yaw into -180 to 180, so that 270 and -90 count as the same
        // side.
        EXPECT_NEAR(std::abs(yaw), 90.0f, 1e-3f) << "from the nearest open side (45° still has the wall behind)";
        // A positive yaw looks towards +X and so puts the camera at -X, on their left, which is
        // the open side when the wall is on the right.
        EXPECT_EQ(yaw > 0.0f, wallToTheRight) << "the camera on the side without the wall: yaw " << yaw;
    }
}

TEST(RPGCamera, AMovingThingBetweenCameraAndTargetIsFadedWhileInTheWayAndPutBackAfter) {
    CharacterWorld w;
    // A door leaf (a moving body, which the arm does not stop at) with a painted panel under it.
    SceneObject& door = w.Make("Door", {0, 1, -2});
    door.AddComponent<BoxCollider>().SetSize({3, 3, 0.1f});
    door.AddComponent<RigidBody>().isKinematic = true;
    auto& paint = door.AddComponent<MeshRenderer>();
    paint.color = {0.6f, 0.4f, 0.2f, 1.0f};
    SceneObject& panel = w.Make("Panel", {0, 1, -2}, &door.GetTransform());
    // The panel has no collider of its own, so it can only fade along with the door it hangs
    // under.
    auto& panelPaint = panel.AddComponent<MeshRenderer>();
    CharacterWorld::Activate(panel);
    CharacterWorld::Activate(door);
    Orbit o(w);
    w.Step(2);
    ExpectVec(o.camera->GetTransform().Position(), o.Expected(), 1e-3f, "the arm is not pulled in by it");
    EXPECT_NEAR(paint.color.w, 0.3f, 1e-4f);
    EXPECT_NEAR(panelPaint.color.w, 0.3f, 1e-4f);
    EXPECT_NEAR(paint.color.x, 0.6f, 1e-4f) << "only the alpha";
    door.GetTransform().SetPosition({20, 1, -2});  // swung out of the way
    w.Step(2);
    EXPECT_FLOAT_EQ(paint.color.w, 1.0f);
    EXPECT_FLOAT_EQ(panelPaint.color.w, 1.0f);
}

TEST(RPGCamera, StartsBehindTheTargetAndStartsBehindThemAgainWhenTheyArePutSomewhereElse) {
    CharacterWorld w;
    Orbit o(w, {3, 0, 3});
    o.target->GetTransform().SetEulerAngles({0, -120, 0});
    w.Step();
    // The yaw may be held as -120 or as 240; the remainder makes both come out as zero.
    EXPECT_NEAR(std::remainder(o.rpg->Yaw() + 120.0f, 360.0f), 0.0f, 1e-3f) << "behind them at the start";
    o.In().SetAxis(InputAxis::MouseX, 1.0f);
    // Four frames of 5 degrees take the camera 20 degrees off the target's heading, so keeping its
    // own yaw and starting again behind them give different results.
    w.Step(4);
    o.In().SetAxis(InputAxis::MouseX, 0.0f);
    const float turned = o.rpg->Yaw();
    o.target->GetTransform().SetPosition({3.5f, 0, 3});  // a step: the camera keeps its own heading
    w.Step();
    EXPECT_FLOAT_EQ(o.rpg->Yaw(), turned);
    // A jump of about 43 m in one frame, against the half metre above, is taken as being put
    // somewhere else.
    o.target->GetTransform().SetPosition({40, 0, -20});  // placed at the race's start, facing it
    o.target->GetTransform().SetEulerAngles({0, 90, 0});
    w.Step();
    EXPECT_NEAR(o.rpg->Yaw(), 90.0f, 1e-3f);
    ExpectVec(o.camera->GetTransform().Position(), o.Expected(), 1e-3f);
}

TEST(RPGCamera, OrbitingThePlayerCharacterItsOwnCapsuleDoesNotHideAWall) {
    // The look point lies inside the player's capsule (tagged "Player"); the wall behind must still count.
    CharacterWorld w;
    MakeFloor(w);
    SceneObject& wall = w.Make("Wall", {0, 1, -2});
    wall.SetTag("Wall");
    wall.AddComponent<BoxCollider>().SetSize({10, 10, 0.2f});
    CharacterWorld::Activate(wall);
    // The capsule has a radius of 0.4 m and is 1.8 m high, so a look point 0.15 m to the side and
    // 1.2 m up is within it. The camera must still stop at z = -1.7, as it does with a bare
    // target.
    PlayerRig rig(w);
    SceneObject& cam = w.Make("Camera", {0, 2, -4});
    auto& rpg = cam.AddComponent<RPGCamera>();
    rpg.target = &rig.player->GetTransform();
    CharacterWorld::Activate(cam);
    ASSERT_TRUE(rig.Settle());
    w.Step();
    EXPECT_NEAR(cam.GetTransform().Position().z, -1.7f, 1e-3f);
}

TEST(RPGCamera, NothingInTheWayLeavesTheComputedPosition) {
    CharacterWorld w;
    SceneObject& behind = w.Make("FarWall", {0, 1, -8});  // beyond the camera
    behind.SetTag("Wall");
    behind.AddComponent<BoxCollider>().SetSize({10, 10, 0.2f});
    CharacterWorld::Activate(behind);
    Orbit o(w);
    w.Step(2);
    // The wall's near face is at z = -7.9 and the camera stands at -4, so the search must end at
    // the camera's place and report no hit beyond it.
    EXPECT_FALSE(o.rpg->LastHit().has_value());
    ExpectVec(o.camera->GetTransform().Position(), o.Expected(), 1e-4f);
}

TEST(RPGCamera, WithoutATargetLogsTheMissingReference) {
    CharacterWorld w;
    SceneObject& cam = w.Make("Camera");
    cam.AddComponent<RPGCamera>();
    CharacterWorld::Activate(cam);
    w.Step(2);
    // Two steps give exactly two errors: the message is repeated each frame, and activation adds
    // none of its own.
    EXPECT_EQ(w.Errors("RPGCamera.target"), 2);
}

}  // namespace
}  // namespace fd::test
