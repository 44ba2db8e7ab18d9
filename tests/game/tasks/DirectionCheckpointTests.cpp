// Action checkpoints walked into by a player in the gameplay scene: each configuration's effects and
// when the checkpoint goes, the buttons, the car's drive-through and the car entry.
#include <gtest/gtest.h>

#include <functional>

#include "TaskWorld.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "game/tasks/DirectionCheckpoint.h"
#include "packages/minimap/MinimapController.h"
#include "packages/vehicle/CarController.h"
#include "support/Need.h"

namespace fd::test {
namespace {

// Holds the props the configurations draw on, but connects only the manager. Each test points the
// step's fields at the props it needs and then calls Arm, because the fields that are left empty
// also select what the step does.
struct Checkpoint : TaskWorld {
    Checkpoint() {
        volume = &MakeVolume("Checkpoint");
        marker = &volume->AddComponent<ParticleSystem>();
        cp = &volume->AddComponent<DirectionCheckpoint>();
        cp->GM = &Gm();
        next = &Make("NextMarker", {310, 0, 0}, false);
        pick = &Make("Tray", {300, 0.8f, 0.5f});
        pick->AddComponent<StateAnimator>().SetEnabled(false);
        pickRef = pick;
        inHand = &Make("TrayInHand", {300, 1, 0}, false);
        spot = &Make("Spot", {301, 0.5f, 0.5f});
        // The quarter turn gives the rows marked as turned a yaw of 90 degrees to compare the
        // player's with.
        spot->GetTransform().SetEulerAngles({0, 90, 0});
    }
    // Call this after the step's fields are set, so that the step wakes with its configuration
    // complete.
    void Arm() { volume->SetActive(true); }
    bool JoystickOn() { return Gm().Joystick->ActiveSelf(); }
    float Yaw(SceneObject& o) { return o.GetTransform().EulerAngles().y; }
    // The button starts hidden, so only the checkpoint can bring it up. Its name is also the path
    // that Press is given.
    SceneObject* MakeButton(const std::string& name) {
        SceneObject& b = Make(name, {}, false);
        b.AddComponent<Button>();
        return &b;
    }

    Ref<SceneObject> volume;  // held weakly: the step removes itself
    DirectionCheckpoint* cp = nullptr;
    ParticleSystem* marker = nullptr;  // the step's own
    SceneObject* next = nullptr;
    SceneObject* pick = nullptr;
    // Follows the tray weakly, so that a test can ask whether it has been removed.
    Ref<SceneObject> pickRef;
    SceneObject* inHand = nullptr;
    SceneObject* spot = nullptr;
};

// Negative, so it equals none of the moments checked. It is still smaller than all of them, which
// is why each "removed by then" comparison has to rule it out first.
constexpr double cNever = -1.0;

// One row of the table: how to fill the step's fields, then what must follow. Times are in seconds
// after the entry and must be 0, 1 or 2, because the test looks only around those moments; a
// change at 1.5 would get no check just before and after it.
struct ConfigCase {
    const char* name;
    // Runs before the volume is switched on and may touch nothing but the fixture it is given.
    std::function<void(Checkpoint&)> set;
    const char* state;      // the player's animator state after the task ("" when none is played)
    double joystickBackAt;  // seconds after entry; cNever: never hidden
    double swappedAt;       // items swapped; cNever: never
    double removedAt;       // 0: at the end of the entry frame; cNever: stays
    double successAt;       // the level-success sequence; cNever: none
    bool nextLit;
    bool turned;  // the player faces the spot
};

// Empty, as it only gives the test its parameter type. The scene itself is a Checkpoint made
// inside the test body.
class Configurations : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(Configurations, DoWhatTheirReferencesAndFlagsSelectAndGoWhenTheyShould) {
    const ConfigCase& c = GetParam();
    Checkpoint f;
    c.set(f);
    f.Arm();
    // The returned clock time is the zero point for every time in the row. A negative one is taken
    // to mean that the player never got in, and then nothing below would make sense.
    const double entered = f.WalkIn();
    ASSERT_GE(entered, 0.0);
    SceneObject& player = *f.walker;

    EXPECT_EQ(f.Animator(player).CurrentState(), c.state);
    EXPECT_EQ(f.next->ActiveSelf(), c.nextLit);
    if (c.turned) {
        EXPECT_NEAR(f.Yaw(player), 90.0f, 0.01f);
    }
    // The joystick is hidden at the entry in exactly those rows that name a time for its return.
    EXPECT_EQ(f.JoystickOn(), c.joystickBackAt == cNever);
    // A step that is done shows no marker, even while its object lingers; one that stays keeps it.
    if (!f.Gone(f.volume)) {
        // With removal at 1 or 2 s the object is still there now, but its marker must be out
        // already. Only a checkpoint that never goes keeps its marker lit.
        EXPECT_EQ(f.marker->Showing(), c.removedAt == cNever);
    }

    // Walk the clock through every moment the row names, checking just before and just after each.
    auto at = [&](double seconds) { f.StepSeconds(entered + seconds - f.Now()); };
    // For the PickUp row, where everything falls at 1 s: at 0.95 s the checkpoint exists, the
    // joystick is hidden and the tray is in place; at 1.05 s the checkpoint is gone, the joystick
    // is back and the tray is in the hand.
    for (double moment : {0.0, 1.0, 2.0}) {
        // Moment 0 is the entry itself, so there is no time before it to look at.
        if (moment > 0.0) {
            at(moment - 0.05);
            // Strictly less here and less or equal after the moment: a removal due at 1 s must not
            // have happened at 0.95 s but must have by 1.05 s.
            EXPECT_EQ(f.Gone(f.volume), c.removedAt != cNever && c.removedAt < moment) << "before " << moment;
            if (c.joystickBackAt == moment) {
                EXPECT_FALSE(f.JoystickOn()) << "before " << moment;
            }
            if (c.swappedAt == moment) {
                EXPECT_TRUE(f.pick->ActiveSelf()) << "before " << moment;
            }
            if (c.successAt == moment) {
                // The success sequence is recognised by its log line. None may appear before its
                // moment and exactly one after it.
                EXPECT_EQ(f.world.GetLog().Count("Success Fun"), 0);
            }
        }
        at(moment + 0.05);
        EXPECT_EQ(f.Gone(f.volume), c.removedAt != cNever && c.removedAt <= moment) << "after " << moment;
        if (c.joystickBackAt == moment) {
            EXPECT_TRUE(f.JoystickOn()) << "after " << moment;
        }
        if (c.swappedAt == moment) {
            EXPECT_FALSE(f.pick->ActiveSelf()) << "after " << moment;
            EXPECT_TRUE(f.inHand->ActiveSelf()) << "after " << moment;
        }
        if (c.successAt == moment) {
            EXPECT_EQ(f.world.GetLog().Count("Success Fun"), 1);
        }
    }
    // Long after the last moment in the table, to catch anything that comes late or happens twice.
    at(5.0);
    EXPECT_EQ(f.Gone(f.volume), c.removedAt != cNever);
    if (c.swappedAt == cNever) {
        EXPECT_TRUE(f.pick->ActiveSelf() || f.Gone(f.pickRef));
    }
    EXPECT_EQ(f.world.GetLog().Count("Success Fun"), c.successAt == cNever ? 0 : 1);
}

// The row's name becomes the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, Configurations,
                         ::testing::Values(ConfigCase{"AnimatorMode",
                                                      [](Checkpoint& f) {
                                                          // In this mode the level succeeds at 1 s and the
                                                          // checkpoint goes at 2 s, so the removal must not
                                                          // cut the success sequence short.
                                                          f.cp->b_Animator = true;
                                                          f.cp->PickBrush = f.pick;
                                                          f.cp->PositionSet = f.spot;
                                                          // Set although the row expects the marker to stay
                                                          // dark, which shows that this mode leaves the next
                                                          // step alone.
                                                          f.cp->NextParticle = f.next;
                                                      },
                                                      "", cNever, cNever, 2.0, 1.0, false, true},
                                           ConfigCase{"Brushing",
                                                      [](Checkpoint& f) {
                                                          // The joystick comes back at the same moment as the
                                                          // checkpoint goes, 2 s after the entry.
                                                          f.cp->BrushAnim.name = "Brush";
                                                          f.cp->NextParticle = f.next;
                                                      },
                                                      "Brush", 2.0, cNever, 2.0, cNever, true, false},
                                           ConfigCase{"Stool",
                                                      [](Checkpoint& f) {
                                                          // The clip given is "Sit" but the animator state
                                                          // expected is "Sitt": for the stool the state played
                                                          // does not take the clip's name. The items are
                                                          // swapped at once and the joystick is never hidden.
                                                          f.cp->SitStool.name = "Sit";
                                                          f.cp->PositionSet = f.spot;
                                                          f.cp->PickBrush = f.pick;
                                                          f.cp->BrushInHand = f.inHand;
                                                          f.cp->NextParticle = f.next;
                                                      },
                                                      "Sitt", cNever, 0.0, 0.0, cNever, true, true},
                                           ConfigCase{"PickUp",
                                                      [](Checkpoint& f) {
                                                          // Here the state played does carry the clip's name.
                                                          // The swap, the joystick's return and the removal
                                                          // all wait for 1 s.
                                                          f.cp->PlayAnimation.name = "TrayUp";
                                                          f.cp->PickBrush = f.pick;
                                                          f.cp->BrushInHand = f.inHand;
                                                          f.cp->b_Pick = true;
                                                          f.cp->NextParticle = f.next;
                                                      },
                                                      "TrayUp", 1.0, 1.0, 1.0, cNever, true, false},
                                           ConfigCase{"MarkerOnly",
                                                      [](Checkpoint& f) { f.cp->NextParticle = f.next; }, "",
                                                      cNever, cNever, 0.0, cNever, true, false},
                                           ConfigCase{"ItemThatStays",
                                                      [](Checkpoint& f) {
                                                          // Unlike MarkerOnly, this row names a tray and a
                                                          // spot but no clip and no item for the hand. It is
                                                          // the one row whose checkpoint stays, with its
                                                          // marker still showing.
                                                          f.cp->PickBrush = f.pick;
                                                          f.cp->PositionSet = f.spot;
                                                          f.cp->NextParticle = f.next;
                                                      },
                                                      "", cNever, cNever, cNever, cNever, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DirectionCheckpointTask, StoolPlacesThePlayerOnTheSpot) {
    Checkpoint f;
    f.cp->SitStool.name = "Sit";
    f.cp->PositionSet = f.spot;
    f.cp->PickBrush = f.pick;
    f.cp->BrushInHand = f.inHand;
    f.Arm();
    f.WalkIn();
    const glm::vec3 at = f.walker->GetTransform().Position();
    // The spot lies at (301, 0.5, 0.5). Only x and z are compared; the height is left unchecked.
    EXPECT_NEAR(at.x, 301.0f, 1e-3f);
    EXPECT_NEAR(at.z, 0.5f, 1e-3f);
}

// The first four values are the step's flags, the last two the animator's TrayPick and BasketPick
// expected after the task.
struct FlagCase {
    bool pick, drop, bpick, bdrop;
    bool trayAfter, basketAfter;
};

class AnimatorFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(AnimatorFlags, AreAppliedPickDropBasketPickBasketDrop) {
    const FlagCase& c = GetParam();
    Checkpoint f;
    f.cp->PlayAnimation.name = "TrayUp";
    f.cp->PickBrush = f.pick;
    f.cp->BrushInHand = f.inHand;
    f.cp->b_Pick = c.pick;
    f.cp->b_Drop = c.drop;
    f.cp->b_bpick = c.bpick;
    f.cp->b_bDrop = c.bdrop;
    StateAnimator& animator = f.Animator(*f.walker);
    animator.SetBool("TrayPick", !c.trayAfter);  // each case starts from the other value
    animator.SetBool("BasketPick", !c.basketAfter);
    // With no flag for the tray its value must be left alone, so it starts at the expected one. In
    // the first row TrayPick goes from false to true, while BasketPick, first set to true above,
    // is put back to false by the next line and must stay so.
    if (!c.pick && !c.drop) animator.SetBool("TrayPick", c.trayAfter);
    if (!c.bpick && !c.bdrop) animator.SetBool("BasketPick", c.basketAfter);
    f.Arm();
    f.WalkIn();
    EXPECT_EQ(animator.GetBool("TrayPick"), c.trayAfter);
    EXPECT_EQ(animator.GetBool("BasketPick"), c.basketAfter);
}

// The last two rows set pick and drop together and expect false, which fixes the order: the drop
// is applied after the pick and wins.
INSTANTIATE_TEST_SUITE_P(Table, AnimatorFlags,
                         ::testing::Values(FlagCase{true, false, false, false, true, false},
                                           FlagCase{false, true, false, false, false, false},
                                           FlagCase{false, false, true, false, false, true},
                                           FlagCase{false, false, false, true, false, false},
                                           FlagCase{true, true, false, false, false, false},
                                           FlagCase{false, false, true, true, false, false}));

TEST(DirectionCheckpointButtons, ActionButtonShowsInsideHidesOutsideAndItsPressRunsTheTask) {
    Checkpoint f;
    SceneObject* button = f.MakeButton("ActionButton");
    f.cp->ActionButton = button->GetComponent<Button>();
    f.cp->NextParticle = f.next;
    f.Arm();
    f.WalkIn();
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_FALSE(f.next->ActiveSelf()) << "the task waits for the press";
    f.WalkOut();
    EXPECT_FALSE(button->ActiveSelf());
    // The second entry adds a second listener, so the press that follows runs through both and
    // must still leave a single, clean result.
    f.WalkIn();
    f.Press("ActionButton");
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(f.next->ActiveSelf());
    // The task ran with the press, but the checkpoint is gone only after this step.
    f.Step();
    EXPECT_TRUE(f.Gone(f.volume));
    f.Press("ActionButton");  // the two listeners of the two entries outlive their checkpoint
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 0);
}

TEST(DirectionCheckpointButtons, CarButtonWinsOverTheActionButtonAndAnyLeaverHidesIt) {
    Checkpoint f;
    SceneObject* action = f.MakeButton("ActionButton");
    SceneObject* car = f.MakeButton("CarEnterButton");
    // Both buttons are given, so that showing the car's one alone is a choice the step makes.
    f.cp->ActionButton = action->GetComponent<Button>();
    f.cp->b_CarEnter = car->GetComponent<Button>();
    f.cp->NextParticle = f.next;
    f.Arm();
    f.WalkIn();
    EXPECT_TRUE(car->ActiveSelf());
    EXPECT_FALSE(action->ActiveSelf());

    // A walker that is not the player passes through: its leaving hides the car button all the same.
    SceneObject& other = f.MakeWalker("Kid", "Untagged", {300.8f, 0, -3});
    // The kid goes right through along z at x = 300.8, so it both enters and leaves while the
    // player stays inside.
    f.WalkTo(other, {300.8f, 0, 3}, 30);
    EXPECT_FALSE(car->ActiveSelf());
}

TEST(DirectionCheckpointButtons, AStayingCheckpointShowsItsButtonAgainOnTheNextVisit) {
    Checkpoint f;
    SceneObject* button = f.MakeButton("ActionButton");
    f.cp->ActionButton = button->GetComponent<Button>();
    // The tray without a clip makes this checkpoint outlive its task, as in the ItemThatStays row,
    // which is what allows a second visit.
    f.cp->PickBrush = f.pick;
    f.Arm();
    f.WalkIn();
    f.Press("ActionButton");
    // Gives a pending removal the chance to take effect, so that finding the checkpoint still
    // there means it really stays.
    f.Step();
    EXPECT_FALSE(f.Gone(f.volume));
    f.WalkOut();
    f.WalkIn();
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_EQ(Need<Button>(*button).ListenerCount(), 2u) << "each entry adds its listener again";
}

TEST(DirectionCheckpointEntry, TheCarDrivingThroughLightsTheNextMarkerWithoutTheTask) {
    Checkpoint f;
    // Brushing would play "Brush" and hide the joystick, as its table row shows. With it
    // configured, the empty animator state and the visible joystick prove that the task was
    // skipped.
    f.cp->BrushAnim.name = "Brush";
    f.cp->NextParticle = f.next;
    f.Arm();
    SceneObject& car = f.MakeWalker("Driver", "Car", TaskWorld::cOutside);
    f.WalkTo(car, TaskWorld::cVolume);
    EXPECT_TRUE(f.next->ActiveSelf());
    EXPECT_TRUE(f.Gone(f.volume));
    EXPECT_EQ(f.Animator(car).CurrentState(), "");
    EXPECT_TRUE(f.JoystickOn()) << "the brushing task did not run";
}

// ------------------------------------------------------------------ the car entry

struct CarEntry : Checkpoint {
    // Goes as far as the player standing in the volume with the car button showing, so each test
    // begins with the press. The car starts frozen, its controller off and the minimap on the
    // player, the opposite of what the press must bring about.
    CarEntry() {
        SceneObject& carObj = Obj("Car");
        carObj.SetActive(true);
        Need<RigidBody>(carObj).constraints = BodyConstraints::FreezeAll;
        controller = carObj.GetComponent<CarController>();
        // Uses the scene's own component if there is one, so that the car does not end up with
        // two.
        if (!controller) controller = &carObj.AddComponent<CarController>();
        controller->SetEnabled(false);
        minimap = Gm().MiniMap->Object().GetComponent<MinimapController>();
        if (!minimap) minimap = &Gm().MiniMap->Object().AddComponent<MinimapController>();
        // Set before the entry, so that the minimap's later change to the car can be seen.
        minimap->SetTarget(*Gm().Player);
        carButton = MakeButton("CarEnterButton");
        cp->b_CarEnter = carButton->GetComponent<Button>();
        cp->NextParticle = next;
        offItem = &Make("Shopping", {302, 0, 0});
        cp->OffItems = {offItem};
        Arm();
        WalkIn();
    }
    CarController* controller = nullptr;
    MinimapController* minimap = nullptr;
    SceneObject* carButton = nullptr;
    SceneObject* offItem = nullptr;
};

TEST(CarEntryPress, PutsThePlayerInTheCarWithEveryEffectAtOnce) {
    CarEntry f;
    ASSERT_TRUE(f.carButton->ActiveSelf());
    f.Press("CarEnterButton");
    // All of this is checked straight after the press, with no further time stepped, so none of it
    // may be put off to the end of the fade.
    GameManager& gm = f.Gm();
    EXPECT_TRUE(gm.FadeImage->Object().ActiveSelf());
    EXPECT_TRUE(f.controller->IsEnabled());
    EXPECT_FALSE(f.carButton->ActiveSelf());
    EXPECT_FALSE(gm.MoveCamera->Object().ActiveSelf());
    EXPECT_TRUE(gm.DriveCamera->ActiveSelf());
    EXPECT_TRUE(gm.DriveCanvas->IsEnabled());
    EXPECT_FALSE(gm.Joystick->ActiveSelf());
    EXPECT_FALSE(gm.TrackPad->ActiveSelf());
    EXPECT_FALSE(gm.SprintButton->ActiveSelf());
    EXPECT_FALSE(gm.Player->Object().ActiveSelf());
    EXPECT_EQ(f.minimap->target.Get(), &gm.CarPlayer->GetTransform());
    EXPECT_TRUE(f.next->ActiveSelf());
    EXPECT_EQ(Need<RigidBody>(*gm.CarPlayer).constraints, BodyConstraints::None);
    EXPECT_FALSE(f.offItem->ActiveSelf());
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 0);
}

TEST(CarEntryPress, FadesOffAndRemovesTheCheckpointOneSecondLater) {
    CarEntry f;
    f.Press("CarEnterButton");
    // The checks at 0.96 s and 1.04 s hold both events close to the one second. Unlike at the
    // market, the checkpoint stays for as long as the fade does.
    f.StepSeconds(0.96);
    EXPECT_TRUE(f.Gm().FadeImage->Object().ActiveSelf());
    EXPECT_FALSE(f.Gone(f.volume));
    f.StepSeconds(0.08);
    EXPECT_FALSE(f.Gm().FadeImage->Object().ActiveSelf());
    EXPECT_TRUE(f.Gone(f.volume));
}

TEST(CarEntryPress, TheEffectsComeInTheirOrder) {
    CarEntry f;
    // Drops what the setup traced, such as the car button being shown at the entry, so that only
    // the press's effects remain.
    f.world.GetTrace().Clear();
    f.Press("CarEnterButton");
    // The traced effects, in the order the press made them.
    std::vector<std::string> seen;
    // Only objects and components being switched on or off are collected. The minimap's new target
    // and the car's released body have no entry in the list, so their place in the order is not
    // checked here.
    for (const auto& e : f.world.GetTrace().Events()) {
        if (e["kind"] == "active")
            seen.push_back(e["obj"].get<std::string>() + (e["on"].get<bool>() ? " on" : " off"));
        // These events are named by component type, not by object, so the drive canvas appears
        // below as plain "Canvas on".
        if (e["kind"] == "enabled")
            seen.push_back(e["comp"].get<std::string>() + (e["on"].get<bool>() ? " on" : " off"));
    }
    const std::vector<std::string> expected = {
        "Canvas/FadeImage on",     "CarController on", "CarEnterButton off",  "Cameras/MoveCamera off",
        "Cameras/DriveCamera on",  "Canvas on",        "Canvas/Joystick off", "Canvas/TrackPad off",
        "Canvas/SprintButton off", "Players/Mom off",  "NextMarker on",       "Shopping off"};
    // The lists must match whole: an effect that is missing, added or moved fails the test, so a
    // deliberate change of order has to be made here too.
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace fd::test
