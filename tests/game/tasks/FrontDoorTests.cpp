// The house's front door in the gameplay scene: shut, its leaf stops a person walking into it; as they
// come near it swings open on its hinge away from them, lets them through, and swings shut once they
// have gone.
#include <gtest/gtest.h>

#include "engine/physics/CharacterMover.h"
#include "game/tasks/DoorSwing.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

struct FrontDoor {
    FrontDoor() {
        f.StartLevel(11);
        f.Step(3);
    }
    /// Walks the player north at 2 m/s for `seconds`, a frame at a time, as the joystick would.
    void WalkNorth(double seconds) {
        CharacterMover& mover = f.Comp<CharacterMover>("Players/Mom");
        for (int i = 0; i < static_cast<int>(seconds / f.dt); ++i) {
            mover.Move({0.0f, -0.05f, 2.0f * f.dt});
            f.Step();
        }
    }
    float Z() { return f.Obj("Players/Mom").GetTransform().Position().z; }
    DoorSwing& Swing() { return f.Comp<DoorSwing>("World/House/FrontDoor/DoorHinge/DoorTrigger"); }

    GameFixture f;
};

TEST(FrontDoor, ShutItsLeafStopsAPersonWalkingIntoIt) {
    FrontDoor d;
    // Nobody to open it: the trigger that swings it is switched off.
    d.f.Obj("World/House/FrontDoor/DoorHinge/DoorTrigger").SetActive(false);
    d.f.Obj("Players/Mom").GetTransform().SetPosition({4.8f, 0.0f, -10.0f});
    d.f.Step();
    d.WalkNorth(2.0);
    EXPECT_LT(d.Z(), -8.2f) << "walked through the shut door";
}

TEST(FrontDoor, ItSwingsOpenAsThePlayerComesNearLetsThemInAndShutsAfterThem) {
    FrontDoor d;
    d.f.Obj("Players/Mom").GetTransform().SetPosition({4.8f, 0.0f, -12.0f});
    d.f.Step();
    EXPECT_FLOAT_EQ(d.Swing().Angle(), 0.0f);
    d.WalkNorth(1.5);  // into the volume in front of the door
    d.WalkNorth(0.8);
    EXPECT_GT(std::abs(d.Swing().Angle()), 60.0f) << "open by the time they reach it";
    d.WalkNorth(2.5);
    EXPECT_GT(d.Z(), -6.5f) << "through the doorway and into the house";
    // the leaf's far end: as far again from the hinge as the middle of its box
    const glm::vec3 hinge = d.f.Obj("World/House/FrontDoor/DoorHinge").GetTransform().Position();
    const glm::vec3 middle = d.f.Obj("World/House/FrontDoor/DoorHinge/DoorModel/Leaf/Door").GetTransform().Position();
    const glm::vec3 leafEnd = 2.0f * middle - hinge;
    EXPECT_GT(leafEnd.z, -6.9f) << "the leaf swung away from them, into the house";
    d.f.StepSeconds(6.0);  // the hinge's bools cleared, nobody in the doorway
    EXPECT_FLOAT_EQ(d.Swing().Angle(), 0.0f);
}

}  // namespace
}  // namespace fd::test
