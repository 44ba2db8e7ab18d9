// What the levels' people do where the player can see it, in the gameplay scene: the race's runners
// run down their lanes at a runner's pace, passengers run to the car and ride in it, and a kid woken
// in bed climbs out of it and then gets up.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/StateAnimator.h"
#include "support/GameFixture.h"
#include "support/Need.h"

namespace fd::test {
namespace {

glm::vec3 At(GameFixture& f, const std::string& path) {
    return f.Obj(path).GetTransform().Position();
}

TEST(RaceRunners, EachRunsDownItsLaneAtARunnersPaceAndStopsPastTheFinish) {
    GameFixture f;
    f.StartLevel(15);
    f.Step(2);
    std::vector<glm::vec3> start;
    for (int i = 0; i < 5; ++i) {
        const std::string runner = "Levels/Level15/RunningKid" + std::to_string(i);
        f.Obj("Levels/Level15/WaitingKid" + std::to_string(i)).SetActive(false);
        f.Obj(runner).SetActive(true);  // as the race's start does
        start.push_back(At(f, runner));
    }
    f.StepSeconds(1.0);
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 p = At(f, "Levels/Level15/RunningKid" + std::to_string(i));
        EXPECT_GT(p.x - start[i].x, 2.0f) << "runner " << i << " set off";
        EXPECT_LT(p.x - start[i].x, 6.0f) << "runner " << i << " runs, rather than jumping ahead";
        EXPECT_NEAR(p.z, start[i].z, 0.5f) << "runner " << i << " keeps to the lane";
    }
    f.StepSeconds(9.0);  // the race's nine seconds, and a little more
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(At(f, "Levels/Level15/RunningKid" + std::to_string(i)).x, 168.0f)
            << "runner " << i << " finished";
}

TEST(Passengers, TheKidsRunFromTheGateToTheCarsSideAndRideInItWhenItDrivesOff) {
    GameFixture f;
    f.StartLevel(12);
    f.Step(2);
    const glm::vec3 door = At(f, "Levels/Level12/CarDoor1");
    const glm::vec3 gate = At(f, "Levels/Level12/WalkingKid1");
    ASSERT_GT(glm::distance(gate, door), 6.0f) << "they start at the gate, away from the car";
    f.Obj("Levels/Level12/WalkingKid1").SetActive(true);  // as the pick-up does
    f.StepSeconds(1.0);
    const float firstSecond = glm::distance(At(f, "Levels/Level12/WalkingKid1"), gate);
    EXPECT_GT(firstSecond, 1.0f);
    EXPECT_LT(firstSecond, 3.5f);
    f.StepSeconds(6.0);
    EXPECT_LT(glm::distance(At(f, "Levels/Level12/WalkingKid1"), door), 0.8f);

    f.Obj("Levels/Level12/SeatedKid1").SetActive(true);  // seen into the car
    f.Step();
    SceneObject& car = f.Obj("Car");
    const glm::vec3 seat = At(f, "Levels/Level12/SeatedKid1") - car.GetTransform().Position();
    EXPECT_LT(glm::length(seat), 1.0f) << "seated in the car";
    car.GetTransform().SetPosition(car.GetTransform().Position() + glm::vec3(60, 0, -12));
    f.Step();
    EXPECT_LT(glm::distance(At(f, "Levels/Level12/SeatedKid1") - car.GetTransform().Position(), seat), 0.05f)
        << "rides along";
}

TEST(WokenKids, AKidGetsUpOutOfBedOnceTheirWakeUpTalkIsDone) {
    GameFixture f;
    f.StartLevel(0);
    f.Step(2);
    EXPECT_TRUE(f.Active("Levels/Level00/Kid1Asleep"));
    EXPECT_FALSE(f.Active("Levels/Level00/Kid1"));
    f.world.Destroy(f.Obj("Levels/Level00/WakeKid1"));  // the talk's last line removes its step
    f.Step(2);
    // First they climb out of bed, still the kid in bed; the kid up stands in once the climb is over.
    EXPECT_TRUE(f.Active("Levels/Level00/Kid1Asleep"));
    EXPECT_EQ(Need<StateAnimator>(f.Obj("Levels/Level00/Kid1Asleep")).CurrentState(), "GetUp");
    EXPECT_FALSE(f.Active("Levels/Level00/Kid1"));
    f.StepSeconds(2.7);
    EXPECT_FALSE(f.Active("Levels/Level00/Kid1Asleep"));
    EXPECT_TRUE(f.Active("Levels/Level00/Kid1"));
    EXPECT_TRUE(f.Active("Levels/Level00/Kid2Asleep")) << "the other kid sleeps on";
    EXPECT_NEAR(At(f, "Levels/Level00/Kid1").y, 0.0f, 0.01f) << "standing on the floor";
}

}  // namespace
}  // namespace fd::test
