// The bus cut's fade timetable, door triggers, timed activations and the mover that fails the level.
#include <gtest/gtest.h>

#include "TaskWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/ImageWidget.h"
#include "game/tasks/BusTrigger.h"
#include "game/tasks/EnemyFirst.h"
#include "game/tasks/OnObjectTime.h"
#include "game/tasks/OnOffEnv.h"

namespace fd::test {
namespace {

// ------------------------------------------------------------------ the bus cut

struct Bus : TaskWorld {
    // The volume stays inactive until every reference is set, so the step never starts with an
    // empty NextParticle, FadeImage or ObjecOff.
    Bus() {
        volume = &MakeVolume("BusStop");
        bus = &volume->AddComponent<BusTrigger>();
        // Cut0 to Cut2 start active and Cut3 starts inactive, so a step that flips each entry
        // shows Cut3 while hiding the others.
        for (int i = 0; i < 4; ++i) objects.push_back(&Make("Cut" + std::to_string(i), {}, i != 3));
        next = &Make("NextMarker", {310, 0, 0}, false);
        bus->NextParticle = next;
        bus->FadeImage = Gm().FadeImage;
        for (auto* o : objects) bus->ObjecOff.push_back(o);
        volume->SetActive(true);
    }
    bool Fade() { return Gm().FadeImage->Object().ActiveSelf(); }
    BusTrigger* bus = nullptr;
    Ref<SceneObject> volume;  // held weakly: the step removes itself
    SceneObject* next = nullptr;
    std::vector<SceneObject*> objects;
};

// One row of the timetable: the state expected at a moment, measured from entry and not from the
// row before.
struct BusMoment {
    double at;  // seconds after entry
    bool fade, shown, othersOn, nextOn, removed;
};

TEST(BusCut, FollowsItsTimetableFromThePlayersEntry) {
    Bus f;
    const double entered = f.WalkIn();
    // WalkIn returns -1 when no trigger was entered; going on would measure the whole table from a
    // false start.
    ASSERT_GE(entered, 0.0);
    // Rows sit 0.05 s beside the changes at 1, 2, 6 and 7 s. That is more than two frames of 0.02
    // s, so rounding to whole frames cannot move a check across a change.
    const BusMoment table[] = {
        {0.95, false, false, true, false, false},  // nothing yet
        {1.05, true, false, true, false, false},   // FadeFirst
        {2.05, false, true, false, false, false},  // FadeFun
        {5.95, false, true, false, false, false},
        {6.05, true, false, false, false, false},  // FadeFirst again
        {7.05, false, false, false, true, true},   // FadeLast
    };
    for (const BusMoment& m : table) {
        // Steps to an absolute time, so frame rounding in one row does not add up over the later
        // ones.
        f.StepSeconds(entered + m.at - f.Now());
        EXPECT_EQ(f.Fade(), m.fade) << m.at;
        EXPECT_EQ(f.objects[3]->ActiveSelf(), m.shown) << m.at;
        EXPECT_EQ(f.objects[0]->ActiveSelf() && f.objects[2]->ActiveSelf(), m.othersOn) << m.at;
        EXPECT_EQ(f.next->ActiveSelf(), m.nextOn) << m.at;
        EXPECT_EQ(f.Gone(f.volume), m.removed) << m.at;
    }
}

// Both entries start a chain on the same trigger. When the first chain removes it at 7 s, whatever
// the second still has pending must go with it.
TEST(BusCut, EnteredTwiceTheFirstChainsEndDropsTheRestOfTheSecondAndLeavesTheFadeOff) {
    Bus f;
    const double first = f.WalkIn();
    f.StepSeconds(0.5);
    f.WalkOut();
    const double second = f.WalkIn();
    // The two bounds place the first chain's end, at first + 7, between the second chain's steps
    // at +2 and +6. A gap over 1 s puts second + 6 after the removal, and a gap under 5 s puts
    // second + 2 before it, so the second chain's opening fade is already over.
    ASSERT_GT(second - first, 1.0);
    ASSERT_LT(second - first, 5.0);
    f.StepSeconds(first + 7.05 - f.Now());
    EXPECT_TRUE(f.Gone(f.volume));
    EXPECT_FALSE(f.Fade());
    // By second + 7.5 the steps due at second + 6 and second + 7 have both passed their time. The
    // error count then shows that dropping them logged nothing.
    f.StepSeconds(second + 7.5 - f.Now());
    EXPECT_FALSE(f.Fade()) << "the second chain's fades were dropped with the trigger";
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 0);
}

// ------------------------------------------------------------------ doors

struct Door : TaskWorld {
    // The trigger is given no reference to the animator; being a child of the door is its one link
    // to it here.
    explicit Door(bool openDoor) {
        door = &Make("Door", TaskWorld::cVolume);
        animator = &door->AddComponent<StateAnimator>();
        volume = &MakeVolume("DoorTrigger");
        volume->GetTransform().SetParent(&door->GetTransform());
        volume->AddComponent<OnOffEnv>().OpenDoor = openDoor;
        volume->SetActive(true);
    }
    SceneObject* door = nullptr;
    StateAnimator* animator = nullptr;
    Ref<SceneObject> volume;  // held weakly: the step removes itself
};

struct DoorCase {
    bool openDoor;
    const char* set;
};

class Doors : public ::testing::TestWithParam<DoorCase> {};

// Checks just before and just after the four seconds: 3.95 s, then 0.1 s more to reach 4.05 s.
TEST_P(Doors, EntrySetsOneBoolAndBothAreClearedFourSecondsLater) {
    Door f(GetParam().openDoor);
    const char* other = std::string(GetParam().set) == "Open" ? "Close" : "Open";
    // Without this the other bool would be false from the start, and the last check on it would
    // prove nothing.
    f.animator->SetBool(other, true);  // whatever the other bool was stays until the clearing
    const double entered = f.WalkIn();
    EXPECT_TRUE(f.animator->GetBool(GetParam().set));
    EXPECT_TRUE(f.animator->GetBool(other));
    f.StepSeconds(entered + 3.95 - f.Now());
    EXPECT_TRUE(f.animator->GetBool(GetParam().set));
    f.StepSeconds(0.1);
    EXPECT_FALSE(f.animator->GetBool("Open"));
    EXPECT_FALSE(f.animator->GetBool("Close"));
    EXPECT_FALSE(f.Gone(f.volume)) << "the trigger stays";
}

INSTANTIATE_TEST_SUITE_P(Table, Doors, ::testing::Values(DoorCase{true, "Open"}, DoorCase{false, "Close"}));

// A second entry does not cancel or postpone the first clearing: they come at first + 4 and second
// + 4.
TEST(DoorTrigger, EnteredTwiceWithinFourSecondsEachPendingClearingClearsBoth) {
    Door f(true);
    const double first = f.WalkIn();
    f.WalkOut();
    const double second = f.WalkIn();
    // The second entry has to come before the first clearing, or the two would never be pending
    // together.
    ASSERT_LT(second - first, 4.0);
    f.StepSeconds(first + 4.05 - f.Now());
    EXPECT_FALSE(f.animator->GetBool("Open")) << "the first clearing";
    // Both bools are raised again because the first clearing left them false; only then can the
    // second be seen to act.
    f.animator->SetBool("Open", true);
    f.animator->SetBool("Close", true);
    f.StepSeconds(second + 4.05 - f.Now());
    EXPECT_FALSE(f.animator->GetBool("Open")) << "the second clearing";
    EXPECT_FALSE(f.animator->GetBool("Close"));
}

// ------------------------------------------------------------------ timed activation

class TimedActivation : public ::testing::TestWithParam<float> {};

// The delay counts from activation, so the second spent inactive beforehand must not shorten it.
TEST_P(TimedActivation, SwitchesOnItsNextObjectItsTimeAfterItBecameActive) {
    const float delay = GetParam();
    TaskWorld f;
    SceneObject& next = f.Make("NextMarker", {}, false);
    SceneObject& timer = f.Make("Timer", {}, false);
    auto& timed = timer.AddComponent<OnObjectTime>();
    timed.NextObject = &next;
    timed.Time = delay;
    f.StepSeconds(1.0);
    EXPECT_FALSE(next.ActiveSelf()) << "nothing while inactive";
    // Taken before activation, because the timer removes itself and the plain reference must not
    // be used after that.
    const Ref<SceneObject> timerRef = &timer;
    timer.SetActive(true);
    const double activated = f.Now();
    f.Step();
    // Zero needs its own branch: the wait below would come to 0 - 0.05 - 0.02 = -0.07 s.
    if (delay == 0.0f) {
        EXPECT_TRUE(next.ActiveSelf()) << "without waiting, in the frame it starts";
        EXPECT_TRUE(f.Gone(timerRef));
        return;
    }
    // For 2.5 s this stops at 2.45 s after activation, and the next 0.1 s crosses the deadline.
    f.StepSeconds(activated + delay - 0.05 - f.Now());
    EXPECT_FALSE(next.ActiveSelf());
    f.StepSeconds(0.1);
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_TRUE(f.Gone(timerRef));
}

INSTANTIATE_TEST_SUITE_P(Delays, TimedActivation, ::testing::Values(0.0f, 2.5f));

// ------------------------------------------------------------------ the mover that fails the level

struct Roller : TaskWorld {
    // The floor's top lies at y = 0, where a ball of radius 0.5 centred at 0.5 just rests. The
    // goal box is 2 m deep around z = 6, so it spans z = 5 to 7.
    Roller() {
        SceneObject& floor = Make("RollerFloor", {350, -0.5f, 0}, false);
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 40});
        floor.SetActive(true);
        SceneObject& goal = MakeVolume("Goal", {350, 0, 6});
        goal.SetTag("CheckPoint");
        goal.SetActive(true);
        ball = &Make("Ball", {350, 0.5f, 0}, false);
        body = &ball->AddComponent<RigidBody>();
        ball->AddComponent<SphereCollider>().SetRadius(0.5f);
        ball->AddComponent<EnemyFirst>().GameManger12 = &Gm().Object();
        ball->SetActive(true);
        Step();
    }
    // At 6 m/s from z = 0 the ball's front meets the goal at z = 5 when its centre is at 4.5,
    // after about 0.75 s.
    void Roll() {
        body->velocity = {0, 0, 6};
        Step();
    }
    SceneObject* ball = nullptr;
    RigidBody* body = nullptr;
};

TEST(FailingMover, ReachingACheckPointVolumeFailsTheLevelAndAllButStopsIt) {
    Roller f;
    f.Roll();
    // About 0.52 s into the roll the centre is near z = 3.1, still short of the goal; the next 0.7
    // s takes it past the contact.
    f.StepSeconds(0.5);
    EXPECT_FALSE(f.Active("Canvas/FailedBox"));
    f.StepSeconds(0.7);
    EXPECT_TRUE(f.Active("Canvas/FailedBox"));
    EXPECT_FLOAT_EQ(f.body->drag, EnemyFirst::cStopDrag);
    f.StepSeconds(0.1);
    EXPECT_LT(glm::length(f.body->velocity), 0.1f);
    // Unbraked, 1.32 s at 6 m/s would carry the centre to about 7.9, beyond the far face at 7.
    EXPECT_LT(f.ball->GetTransform().Position().z, 7.0f) << "stopped inside the volume";
}

TEST(FailingMover, ASecondContactShowsTheFailureAgain) {
    Roller f;
    f.Roll();
    f.StepSeconds(1.2);
    ASSERT_TRUE(f.Active("Canvas/FailedBox"));
    // Hides the box so that seeing it again means a new failure. The drag must be cleared too, or
    // the stopping drag would hold the ball back on its second run.
    f.Gm().FailedBox->Object().SetActive(false);
    f.body->drag = 0.0f;
    f.ball->GetTransform().SetPosition({350, 0.5f, 0});
    f.Roll();
    f.StepSeconds(1.2);
    EXPECT_TRUE(f.Active("Canvas/FailedBox"));
}

}  // namespace
}  // namespace fd::test
