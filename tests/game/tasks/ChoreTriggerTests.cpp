// The chore triggers in the gameplay scene: the washing machine's door, the hazard volume, eating on
// the "Eating" button, taking a seat and entering the market.
#include <gtest/gtest.h>

#include "TaskWorld.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ClipAnimation.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "game/characters/PlayerAnimationC.h"
#include "game/tasks/CloseMachineDoor.h"
#include "game/tasks/EnterMarket.h"
#include "game/tasks/PlayerController.h"
#include "game/tasks/PlayerSitSuccess.h"
#include "game/tasks/WaterCollide.h"
#include "support/Need.h"

namespace fd::test {
namespace {

// ------------------------------------------------------------------ the washing machine

struct Machine : TaskWorld {
    // The volume is switched on last, after every reference is filled in, so the door step wakes
    // with its fields set. Tests that add fields to this fixture should set them above that line.
    Machine() {
        button = &Make("CloseDoorButton", {}, false);
        ClickBinding binding;
        volume = &MakeVolume("MachineDoor");
        door = &volume->AddComponent<CloseMachineDoor>();
        // The press reaches the step through a click binding, not a listener. The operation is
        // looked up by its text name in the component's type information, so renaming DoorClose
        // means changing both strings here.
        binding.target = door;
        binding.op = TypeOf<CloseMachineDoor>().FindOp("DoorClose");
        binding.call = "CloseMachineDoor.DoorClose";
        button->AddComponent<Button>().onClick = {binding};
        machine = &Make("WashingMachine", {300, 0, 2});
        // Animator and sound source both start disabled, so finding them enabled later can only be
        // the step's doing.
        machine->AddComponent<StateAnimator>().SetEnabled(false);
        sound = &machine->AddComponent<AudioSource>();
        sound->SetEnabled(false);
        next = &Make("NextMarker", {310, 0, 0}, false);
        door->CloseDoor = button->GetComponent<Button>();
        door->WashingMachine = machine;
        door->NextParticle = next;
        door->MachineSound.name = "Washing";
        volume->SetActive(true);
    }
    SceneObject* button = nullptr;
    Ref<SceneObject> volume;  // held weakly: the step removes itself
    // A plain pointer into the volume's object. It does not notice the removal as the Ref above
    // does, so use it only before the step has gone.
    CloseMachineDoor* door = nullptr;
    SceneObject* machine = nullptr;
    AudioSource* sound = nullptr;
    SceneObject* next = nullptr;
};

// No press happens here, so the button's visibility is all that may change: on with the entry, off
// with the leaving.
TEST(WashingMachineDoor, ItsButtonShowsWhileThePlayerStandsThereAndTheMachineWaitsForThePress) {
    Machine f;
    f.WalkIn();
    EXPECT_TRUE(f.button->ActiveSelf());
    EXPECT_FALSE(Need<StateAnimator>(*f.machine).IsEnabled()) << "arriving does not start it";
    EXPECT_TRUE(f.sound->History().empty());
    f.WalkOut();
    EXPECT_FALSE(f.button->ActiveSelf());
}

TEST(WashingMachineDoor, ClosingStartsTheMachineOnceAndRemovesTheTriggerForGood) {
    Machine f;
    f.WalkIn();
    f.Press("CloseDoorButton");
    EXPECT_TRUE(f.next->ActiveSelf());
    EXPECT_FALSE(f.button->ActiveSelf());
    // The collider is already off right after the press, while the object still exists. This has
    // to be read before the step below, after which the volume is gone.
    EXPECT_FALSE(Need<BoxCollider>(*f.volume).IsEnabled());
    EXPECT_TRUE(Need<StateAnimator>(*f.machine).IsEnabled());
    EXPECT_TRUE(f.sound->IsEnabled());
    ASSERT_EQ(f.sound->History().size(), 1u);
    EXPECT_EQ(f.sound->History()[0].clip.name, "Washing");
    EXPECT_FLOAT_EQ(f.sound->History()[0].volume, 1.0f);
    f.Step();
    EXPECT_TRUE(f.Gone(f.volume));
    // A second visit to the same place shows that neither the button nor anything behind it comes
    // back.
    f.WalkOut();
    f.WalkIn();
    EXPECT_FALSE(f.button->ActiveSelf()) << "no trigger left to show it";
}

// ------------------------------------------------------------------ the hazard volume

TEST(HazardVolume, FailsTheLevelOnEveryStepThePlayerStaysWithTheResultOfOneFailure) {
    TaskWorld f;
    SceneObject& water = f.MakeVolume("Water");
    // The field is called GameManager but takes the scene object that carries the manager, not the
    // component itself.
    water.AddComponent<WaterCollide>().GameManager = &f.Gm().Object();
    water.SetActive(true);
    SceneObject& car = f.Obj("Car");
    // The walk ends with the entry. The failure comes from staying, which takes one more step, so
    // the panel must still be closed here.
    f.WalkIn();
    EXPECT_FALSE(f.Active("Canvas/FailedBox")) << "entering alone is not staying";
    f.Step();
    EXPECT_TRUE(f.Active("Canvas/FailedBox"));
    EXPECT_FALSE(f.Active("Canvas/ButonsCanvas"));
    EXPECT_FALSE(f.Gm().Joystick->ActiveSelf());
    EXPECT_FALSE(f.Gm().DriveCanvas->IsEnabled());
    EXPECT_EQ(Need<RigidBody>(car).constraints, BodyConstraints::FreezeAll);

    // Each further step fails again: whatever undid the panel, the next step shows it once more.
    f.Gm().FailedBox->Object().SetActive(false);
    f.Step();
    EXPECT_TRUE(f.Active("Canvas/FailedBox"));
    // Failing again on each step for a whole second must add nothing: the failure panel stays, the
    // skip panel stays closed and no error is logged.
    f.StepSeconds(1.0);
    EXPECT_TRUE(f.Active("Canvas/FailedBox"));
    EXPECT_FALSE(f.Active("Canvas/SkipBox"));
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 0);
}

TEST(HazardVolume, SomethingElseStandingInItFailsNothing) {
    TaskWorld f;
    SceneObject& water = f.MakeVolume("Water");
    water.AddComponent<WaterCollide>().GameManager = &f.Gm().Object();
    water.SetActive(true);
    // The kid stands on the same spot for half a second, while a single further step was enough to
    // fail the player above. So who stands there decides, not how long.
    SceneObject& kid = f.MakeWalker("Kid", "Untagged", TaskWorld::cOutside);
    f.WalkTo(kid, TaskWorld::cVolume);
    f.StepSeconds(0.5);
    EXPECT_FALSE(f.Active("Canvas/FailedBox"));
}

// ------------------------------------------------------------------ eating

struct Eater : TaskWorld {
    // The walker is switched off while its model, clips and components are added and on again at
    // the end, so they wake with their fields set.
    Eater() {
        walker->SetActive(false);
        SceneObject& model = Make("EaterModel");
        model.GetTransform().SetParent(&walker->GetTransform(), false);
        clips = &model.AddComponent<ClipAnimation>();
        // The eating clip lasts 2 s while the controls are expected back after 3 s, so a return
        // tied to the clip's length would fail the timing tests.
        clips->clips = {{"idle", 1.0f}, {"walk", 1.0f}, {"run", 1.0f}, {"eat", 2.0f}};
        clips->clip = {"idle", 1.0f};
        auto& animation = walker->AddComponent<PlayerAnimationC>();
        animation.mainModel = &model;
        animation.idle.name = "idle";
        animation.walk.name = "walk";
        animation.run.name = "run";
        // The eating clip is taken from the field named jump; there is no separate field for it in
        // this setup.
        animation.jump.name = "eat";
        walker->AddComponent<PlayerController>().GameManage = &Gm().Object();
        walker->SetActive(true);
        // The controls must be showing before the press, or finding them hidden afterwards would
        // prove nothing.
        Gm().ShowGameGUI();
        Step();
    }
    // Holds the button for one step and releases it for another, so that the next call counts as a
    // new press. Each call therefore moves the clock by two steps.
    void PressEating() {
        world.GetInput().SetButton(InputButton::Eating, true);
        Step();
        world.GetInput().SetButton(InputButton::Eating, false);
        Step();
    }
    bool Controls() { return Gm().DriveCanvas->IsEnabled(); }
    ClipAnimation* clips = nullptr;
};

TEST(Eating, PlaysTheEatingClipOverTheWalkAndBringsTheDrivingControlsBackAfterThreeSeconds) {
    Eater f;
    f.PressEating();
    EXPECT_FALSE(f.Controls());
    // The eating clip runs on layer 1, above the walking clips, so it is the one shown without
    // stopping them.
    EXPECT_EQ(f.clips->PlayingOn(1), "eat");
    EXPECT_EQ(f.clips->Showing(), "eat") << "the walking clips of layer 0 stay under it";
    // Checks at about 2.9 s and 3.1 s after the press close in on the 3 s return from both sides.
    f.StepSeconds(2.9);
    EXPECT_FALSE(f.Controls());
    f.StepSeconds(0.2);
    EXPECT_TRUE(f.Controls());
}

// What the eating step lacks is named by the field that should have given it.
TEST(Eating, AMissingClipOrClipPlayerIsNamedByItsField) {
    // Each row damages one reference and gives the log text expected for it, which names the
    // object, the missing thing and the field to mend.
    struct Case {
        const char* name;
        void (*spoil)(Eater&);
        const char* named;
    };
    const Case cases[] = {
        {"no such clip", [](Eater& f) { Need<PlayerAnimationC>(*f.walker).jump.name = "dance"; },
         "EaterModel has no clip 'dance' (PlayerAnimationC.jump)"},
        {"a model without clips",
         [](Eater& f) { Need<PlayerAnimationC>(*f.walker).mainModel = &f.Make("BareModel"); },
         "PlayerAnimationC.mainModel has no ClipAnimation (object BareModel)"},
    };
    for (const Case& c : cases) {
        Eater f;
        // The damage is done after the walker woke, so the fault has to be found when the button
        // is pressed, not while waking.
        c.spoil(f);
        f.PressEating();
        EXPECT_TRUE(f.world.GetLog().Contains(c.named)) << c.name;
    }
}

TEST(Eating, ASecondPressWithinThreeSecondsHidesAgainAndEachPressBringsThemBackOnItsOwnTime) {
    Eater f;
    f.PressEating();  // first press at t0
    // Read after the two steps of the press, so the first return falls just before t0 + 3 s. The
    // second press comes just after t0 + 1.5 s, and its return just after t0 + 4.5 s.
    const double t0 = f.Now();
    f.StepSeconds(1.5);
    f.Gm().ShowGameGUI();  // something shows the controls meanwhile
    f.PressEating();       // second press, 1.5 s later
    EXPECT_FALSE(f.Controls()) << "hidden again";
    // Steps by what is left until a fixed moment, so the time used up by the second press is not
    // counted twice.
    f.StepSeconds(t0 + 3.05 - f.Now());
    EXPECT_TRUE(f.Controls()) << "the first press's return runs on its own time";
    // The first return has just shown the controls. They are hidden by hand so that the second
    // return has something to change: still hidden at 4.45 s, back by 4.6 s.
    f.Gm().HideGameGUI();
    f.StepSeconds(t0 + 4.45 - f.Now());
    EXPECT_FALSE(f.Controls());
    f.StepSeconds(0.15);
    EXPECT_TRUE(f.Controls()) << "and the second press's 3 s after it";
}

// ------------------------------------------------------------------ a seat and the market

/// Notes, as its object is removed, whether the object's particle marker was still playing.
class MarkerWatch : public Component {
public:
    FD_COMPONENT(MarkerWatch)
    static void Describe(TypeInfo<MarkerWatch>&) {}
    // Reads the marker during removal, the last moment at which its state can be seen. The object
    // must carry a ParticleSystem beside this component.
    void OnDestroy() override {
        if (playingAtRemoval) *playingAtRemoval = Require<ParticleSystem>().IsPlaying() ? 1 : 0;
    }
    // Points to a variable of the test, which must outlive the watched object. With null nothing
    // is noted.
    int* playingAtRemoval = nullptr;
};

TEST(Seat, ThePlayerArrivingSeatsTheFigureLightsTheNextStepAndRemovesTheSeat) {
    TaskWorld f;
    SceneObject& seat = f.MakeVolume("Seat");
    seat.AddComponent<ParticleSystem>();
    // Stays -1 if the removal never calls the watch, so the 0 expected below shows both that the
    // seat was removed and that its marker had stopped.
    int playingAtRemoval = -1;
    seat.AddComponent<MarkerWatch>().playingAtRemoval = &playingAtRemoval;
    auto& sit = seat.AddComponent<PlayerSitSuccess>();
    SceneObject& figure = f.Make("SeatedMom", {300, 0, 1}, false);
    SceneObject& next = f.Make("NextMarker", {310, 0, 0}, false);
    SceneObject& glass = f.Make("Glass", {300, 1, 1});
    SceneObject& plate = f.Make("Plate", {300, 1, 1});
    SceneObject& fork = f.Make("Fork", {300, 1, 1});
    sit.SitPlayer = &figure;
    sit.NextParticle = &next;
    sit.OffGlass = &glass;
    sit.OffObjects = {&plate, &fork};
    seat.SetActive(true);
    // Taken before the entry, because the plain references to the seat and its components must not
    // be used once it is gone.
    const Ref<SceneObject> seatRef = &seat;
    f.WalkIn();
    EXPECT_TRUE(f.Gone(seatRef)) << "removed at the end of the entry's frame";
    EXPECT_EQ(playingAtRemoval, 0) << "its marker was stopped";
    EXPECT_TRUE(figure.ActiveSelf());
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_FALSE(glass.ActiveSelf());
    EXPECT_FALSE(plate.ActiveSelf());
    EXPECT_FALSE(fork.ActiveSelf());
}

struct Market : TaskWorld {
    // Unlike the washing machine's, this volume is left switched off; the test turns it on when
    // the wiring is complete.
    Market() {
        volume = &MakeVolume("MarketDoor");
        entry = &volume->AddComponent<EnterMarket>();
        interior = &Make("MarketInside", {400, 0, 0}, false);
        next = &Make("NextMarker", {410, 0, 0}, false);
        inside = &Make("InsideSpot", {402, 0.1f, 3});
        // The half turn lets the test check the heading as well as the position the player is
        // given.
        inside->GetTransform().SetEulerAngles({0, 180, 0});
        // Only Env0 starts switched on. The swap turns each one over, so the test expects Env0 off
        // and Env1 and Env2 on.
        for (int i = 0; i < 3; ++i) env.push_back(&Make("Env" + std::to_string(i), {}, i == 0));
        entry->GameManage = &Gm().Object();
        entry->NextParticle = next;
        entry->Market = interior;
        entry->PlayerPos = &inside->GetTransform();
        for (auto* e : env) entry->EnvObject.push_back(e);
    }
    EnterMarket* entry = nullptr;
    Ref<SceneObject> volume;  // held weakly: the step removes itself
    SceneObject* interior = nullptr;
    SceneObject* next = nullptr;
    SceneObject* inside = nullptr;
    std::vector<SceneObject*> env;
};

TEST(MarketEntrance, FadesWhileThePlayerIsPlacedInsideAndSwapsTheSurroundings) {
    Market f;
    f.volume->SetActive(true);
    f.WalkIn();
    EXPECT_TRUE(f.Gm().FadeImage->Object().ActiveSelf());
    EXPECT_TRUE(f.interior->ActiveSelf());
    EXPECT_TRUE(f.next->ActiveSelf());
    const Transform& player = f.walker->GetTransform();
    EXPECT_NEAR(glm::length(player.Position() - glm::vec3(402, 0.1f, 3)), 0.0f, 1e-3f);
    EXPECT_NEAR(player.EulerAngles().y, 180.0f, 1e-3f);
    EXPECT_FALSE(f.env[0]->ActiveSelf());
    EXPECT_TRUE(f.env[1]->ActiveSelf());
    EXPECT_TRUE(f.env[2]->ActiveSelf());
    // At 0.9 s the volume is already gone but the fade still shows, and by 1.1 s it is off. The
    // end of the fade must therefore not depend on the volume's object still being there.
    f.StepSeconds(0.9);
    EXPECT_TRUE(f.Gm().FadeImage->Object().ActiveSelf());
    EXPECT_TRUE(f.Gone(f.volume));
    f.StepSeconds(0.2);
    EXPECT_FALSE(f.Gm().FadeImage->Object().ActiveSelf());
    // The tolerance is wider than right after the entry, since the player has by now stood inside
    // for about a second of simulation.
    EXPECT_NEAR(glm::length(player.Position() - glm::vec3(402, 0.1f, 3)), 0.0f, 0.05f) << "stays inside";
}

}  // namespace
}  // namespace fd::test
