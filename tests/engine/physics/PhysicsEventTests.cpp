// Trigger and collision events: Enter/Stay/Exit per pair and step, which pairs raise them, and what
// disabling or removing a body does to pairs it was in.
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

namespace fd::test {
namespace {

/// The phase string with each run of one letter cut to one: "...ESSSX.." reads ".ESX.".
std::string Runs(const std::string& phases) {
    std::string out;
    for (char c : phases) {
        // The empty check comes first because back() needs at least one character. Run lengths are
        // lost, so "EES" reads "ES" too; tests that care about exact counts compare the full
        // string.
        if (out.empty() || out.back() != c) out += c;
    }
    return out;
}

using Events = PhysicsTestWorld;

TEST_F(Events, CharacterWalkingThroughTriggerEntersOnceStaysThenExitsOnce) {
    Floor();
    BodyId trigger = StaticBox({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    BodyId walker = Character({0.0f, 0.0f, -4.0f});
    for (int i = 0; i < 80; ++i) {
        ASSERT_TRUE(world.MoveCharacter(walker, {0.0f, -0.01f, 0.1f}, 0.3f, 45.0f, 0.01f));
        StepOnce();
    }
    // 80 moves of 0.1 lead from z = -4 to about 4, so a walker that was held up at the trigger
    // would not get past 3.
    EXPECT_GT(world.GetPose(walker)->position.z, 3.0f) << "triggers must not block the character";
    std::string phases = Phases(trigger, walker, PhysicsEventKind::Trigger);
    EXPECT_EQ(Runs(phases), ".ESX.") << phases;
    // The string has one character per step and "." means no event, so no step of the walk raised
    // a collision with the trigger.
    EXPECT_EQ(Phases(trigger, walker, PhysicsEventKind::Collision), std::string(80, '.'));
}

TEST_F(Events, DynamicBallFallingIntoTriggerStaysWhileResting) {
    Floor();
    BodyId trigger = StaticBox({0.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 1.0f}, true);
    BodyDesc ball;
    ball.shape = ShapeDesc::Sphere(0.25f);
    ball.kind = BodyKind::Dynamic;
    ball.position = {0.0f, 3.0f, 0.0f};
    BodyId id = Make(ball);
    StepFor(4.0f);
    // The trigger fills y = 0 to 1 and the ball comes to rest inside it at y = 0.25. The string
    // has to end in S: a resting body goes on raising Stay.
    EXPECT_EQ(Runs(Phases(trigger, id, PhysicsEventKind::Trigger)), ".ES")
        << Phases(trigger, id, PhysicsEventKind::Trigger);
}

TEST_F(Events, TriggerOverlapIsTheShapesNotTheirBoxes) {
    BodyDesc sphere;
    sphere.shape = ShapeDesc::Sphere(1.0f);
    sphere.trigger = true;
    BodyId trigger = Make(sphere);
    // Inside the sphere's bounding box, in its corner, but 1.1 m from its centre.
    BodyDesc probe;
    probe.shape = ShapeDesc::Sphere(0.1f);
    // Kinematic, so that it counts as a moving side and does not fall. Two static bodies would
    // raise nothing wherever they were, and the first check would then mean little.
    probe.kind = BodyKind::Kinematic;
    probe.position = {0.85f, 0.85f, 0.0f};
    BodyId mover = Make(probe);
    StepFor(0.1f);
    // The probe's centre is 1.20 m from the sphere's and its radius is 0.1, so its nearest point
    // is 1.10 m away, outside the radius of 1. 0.1 s is five steps.
    EXPECT_EQ(Phases(trigger, mover, PhysicsEventKind::Trigger), ".....");
    // At (0.6, 0.6) the centres are about 0.85 m apart, less than the radii's sum of 1.1, so the
    // shapes now overlap and the next step raises Enter.
    world.SetPose(mover, Pose{{0.6f, 0.6f, 0.0f}, {}});
    StepFor(0.04f);
    EXPECT_EQ(Phases(trigger, mover, PhysicsEventKind::Trigger), ".....ES");
}

struct PairCase {
    const char* name;
    BodyKind kindA;
    bool triggerA;
    BodyKind kindB;
    bool triggerB;
    // Marks side B as moving even when its kind is Static, which is enough to raise events with a
    // static trigger.
    bool moverB;
    bool raisesEvents;
};

class PairKinds : public PhysicsTestWorld, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairKinds, OverlappingPairRaisesTriggerEventsOnlyWithATriggerAndAMovingSide) {
    const PairCase& c = GetParam();
    BodyDesc a;
    a.shape = ShapeDesc::Box({1.0f, 1.0f, 1.0f});
    a.kind = c.kindA;
    a.trigger = c.triggerA;
    BodyDesc b;
    b.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
    b.kind = c.kindB;
    b.trigger = c.triggerB;
    b.mover = c.moverB;
    // B spans 0 to 1 in x and y, well inside A's -1 to 1, so the pair overlaps from the first step
    // and no case depends on a mere touch.
    b.position = {0.5f, 0.5f, 0.0f};
    BodyId ia = Make(a);
    BodyId ib = Make(b);
    StepFor(0.1f);
    if (c.raisesEvents) {
        EXPECT_EQ(Phases(ia, ib, PhysicsEventKind::Trigger), "ESSSS");
    } else {
        // Counts events of both kinds, so a pair that should stay silent may not raise a collision
        // either.
        EXPECT_EQ(EventCount(), 0u) << Phases(ia, ib, PhysicsEventKind::Trigger);
    }
}

// Events need a trigger on at least one side and a side that moves, by its kind or by the mover
// flag. A kinematic box against a static box has the second but not the first, so it raises none.
INSTANTIATE_TEST_SUITE_P(
    Table, PairKinds,
    ::testing::Values(
        PairCase{"StaticTriggerStaticBox", BodyKind::Static, true, BodyKind::Static, false, false, false},
        PairCase{"StaticBoxStaticBox", BodyKind::Static, false, BodyKind::Static, false, false, false},
        PairCase{"StaticTriggerStaticTrigger", BodyKind::Static, true, BodyKind::Static, true, false, false},
        PairCase{"StaticBoxKinematicBox", BodyKind::Static, false, BodyKind::Kinematic, false, false, false},
        PairCase{"StaticTriggerKinematicBox", BodyKind::Static, true, BodyKind::Kinematic, false, false,
                 true},
        PairCase{"StaticTriggerMoverFlagged", BodyKind::Static, true, BodyKind::Static, false, true, true},
        PairCase{"KinematicTriggerStaticBox", BodyKind::Kinematic, true, BodyKind::Static, false, false,
                 true},
        PairCase{"StaticTriggerKinematicTrigger", BodyKind::Static, true, BodyKind::Kinematic, true, false,
                 true}),
    [](const auto& p) { return std::string(p.param.name); });

class LeavingInside : public PhysicsTestWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(LeavingInside, BodyDisabledOrRemovedInsideATriggerRaisesNoExit) {
    const bool remove = GetParam();
    BodyId trigger = StaticBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    BodyId walker = Character({0.0f, -0.5f, 0.0f});
    // Three steps, giving "ESS". The body leaves between steps, so the five steps after it show
    // whether an exit comes late.
    StepFor(0.06f);
    if (remove) {
        EXPECT_TRUE(world.RemoveBody(walker));
    } else {
        EXPECT_TRUE(world.SetEnabled(walker, false));
    }
    StepFor(0.1f);
    EXPECT_EQ(Phases(trigger, walker, PhysicsEventKind::Trigger), "ESS.....");
    EXPECT_EQ(EventCount(), 3u);
    if (!remove) {
        world.SetEnabled(walker, true);
        StepFor(0.04f);
        // The pair was forgotten when the body was disabled, so being enabled inside the trigger
        // counts as a new Enter and not as a further Stay.
        EXPECT_EQ(Phases(trigger, walker, PhysicsEventKind::Trigger), "ESS.....ES");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LeavingInside, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Removed" : "Disabled"; });

TEST_F(Events, TriggerDisabledWhileOverlappedRaisesNoExit) {
    BodyId trigger = StaticBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true);
    BodyId walker = Character({0.0f, -0.5f, 0.0f});
    StepFor(0.04f);
    // Here the trigger side goes while the character stays put. The pair ends without an exit in
    // this direction too.
    world.SetEnabled(trigger, false);
    StepFor(0.04f);
    EXPECT_EQ(Phases(trigger, walker, PhysicsEventKind::Trigger), "ES..");
}

TEST_F(Events, DynamicBoxLandingOnFloorEntersOnceThenStays) {
    BodyId floor = Floor();
    BodyDesc box;
    box.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
    box.kind = BodyKind::Dynamic;
    box.position = {0.0f, 2.0f, 0.0f};
    BodyId id = Make(box);
    StepFor(3.0f);
    std::string phases = Phases(floor, id, PhysicsEventKind::Collision);
    EXPECT_EQ(Runs(phases), ".ES") << phases;
    // The index of E is the number of steps before contact. A fall of 1.5 m takes over half a
    // second, more than 25 steps, so 10 is a loose limit.
    EXPECT_GE(phases.find('E'), 10u) << "it falls for a while before touching";
    EXPECT_NEAR(world.GetPose(id)->position.y, 0.5f, 0.02f);
    // npos means the string holds nothing but dots: two solid bodies raise no trigger events.
    EXPECT_EQ(Phases(floor, id, PhysicsEventKind::Trigger).find_first_not_of('.'), std::string::npos);
}

TEST_F(Events, KinematicBodyOnStaticFloorRaisesNoCollision) {
    Floor();
    Character({0.0f, 0.0f, 0.0f});
    StepFor(0.2f);
    EXPECT_EQ(EventCount(), 0u);
}

TEST_F(Events, EventsOfAStepAreSortedByPairWithLowerIdFirst) {
    Floor();
    std::vector<BodyId> triggers;
    for (int i = 0; i < 4; ++i)
        triggers.push_back(StaticBox({i * 3.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true));
    // Movers made in reverse so creation order and pair order differ.
    for (int i = 3; i >= 0; --i) Character({i * 3.0f, 0.0f, 0.0f});
    // One step is enough, because each character starts inside its own trigger. The triggers are 2
    // wide and 3 apart, so they do not touch, and four enters fall into this one step.
    StepOnce();
    const auto& events = steps.back();
    ASSERT_EQ(events.size(), 4u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_LT(events[i].a, events[i].b);
        if (i > 0) {
            // Compares by first id, then by second. The strict order also rules out the same pair
            // turning up twice in a step.
            EXPECT_TRUE(std::pair(events[i - 1].a, events[i - 1].b) < std::pair(events[i].a, events[i].b));
        }
    }
}

}  // namespace
}  // namespace fd::test
