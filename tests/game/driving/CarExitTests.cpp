// Getting out of the car: driving into a marker (Carrigger) and into a destination volume
// (VehiclePlayer), on the outdoor course with the real car on Bullet.
#include <gtest/gtest.h>

#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "game/driving/OutdoorWorld.h"
#include "game/driving/VehiclePlayer.h"
#include "packages/minimap/MinimapController.h"

namespace fd::test {
namespace {

// Drives the car into a trigger and checks the state the exit leaves: body frozen, sound off,
// player at her drop position, cameras and controls swapped, success logged on time. CarExit
// serves the marker tests and starts already in the car with the destination volume off; the
// destination tests build on OutdoorWorld directly because they need that volume. Each test
// changes the scene first, drives with DriveUntil, and then reads the result. Delays are measured
// in game time from the trigger event in the trace, so they do not depend on how long the drive
// took.
struct CarExit : OutdoorWorld {
    CarExit() {
        // Entering the car lights the destination volume, so it has to come before the switch-off
        // below; in the other order the volume would be on again during the marker tests.
        EnterCar();
        // Only the marker under test stands in the street.
        Obj("Level00/Destination").SetActive(false);
    }
    // The canvas is judged by its component's enabled flag and the other three by their objects'
    // active state, so a drive canvas whose object is still active counts as off once the
    // component is disabled.
    bool Walking() {
        return Active("Mom") && Active("Cameras/MoveCamera") && !Active("Cameras/DriveCamera") &&
               !Obj("Canvas/DriveCanvas").GetComponent<Canvas>()->IsEnabled();
    }
    // DriveUntil tests its condition before the first step, so this must be false once the car has
    // been entered, or a drive waiting on it would end where it began.
    bool Frozen() { return CarBody().constraints == BodyConstraints::FreezeAll; }
    Transform* MinimapTarget() {
        return Obj("Canvas/MiniMap").GetComponent<MinimapController>()->target.Get();
    }
    glm::vec3 MomAt() { return Mom().GetTransform().Position(); }
};

// One tag and what it should cause. The second flag is read only when exits is true; for the tags
// that do nothing it has no effect.
struct MarkerCase {
    const char* tag;
    bool exits;
    bool second;  // "Parti2": the walking controls come back, the second drop position, the marker goes
};

class CarAtAMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(CarAtAMarker, ParkedAndOutOnlyForItsTwoTagsWithTheSuccessSequenceOneSecondLater) {
    const MarkerCase c = GetParam();
    CarExit f;
    SceneObject& marker = f.Obj("Level00/Parti1Marker");
    marker.SetTag(c.tag);
    marker.GetTransform().SetPosition({4, 1.5f, 16});
    marker.SetActive(true);
    // The Parti2 exit destroys the marker, which leaves the plain reference dangling. This handle
    // turns false instead, so it can still be tested after the drive.
    const Ref<SceneObject> markerRef(marker);
    // This reference shares the marker's lifetime, so it is read only in the branches where the
    // marker stays: the tags without an exit, and Parti1.
    ParticleSystem& particles = *marker.GetComponent<ParticleSystem>();
    // Two ways to stop: frozen by the marker at z = 16, or 6 m past it at z = 22, which is how the
    // tags without an exit end their drive.
    f.DriveUntil([&] { return f.Car().GetTransform().Position().z > 22.0f || f.Frozen(); });

    if (!c.exits) {
        EXPECT_FALSE(f.Frozen());
        EXPECT_FALSE(f.Active("Mom"));
        EXPECT_TRUE(f.Active("Cameras/DriveCamera"));
        EXPECT_FLOAT_EQ(f.Controller().minVolume, 0.3f) << "the engine sound is untouched";
        EXPECT_TRUE(particles.IsPlaying());
        // Twice the one-second delay of the success sequence, so a run scheduled by mistake would
        // have been logged by now.
        f.StepSeconds(2.0);
        EXPECT_EQ(f.Successes(), 0);
        return;
    }
    const auto arrival =
        f.First("trigger", {{"obj", "Level00/Parti1Marker"}, {"other", "Car"}, {"phase", "enter"}});
    ASSERT_TRUE(arrival);
    f.Step();
    EXPECT_TRUE(f.Frozen());
    // Pitch and volume are both changed by this exit, unlike the destination's, which leaves
    // maxPitch at 1.8 and silences by volume alone.
    EXPECT_EQ(f.Controller().maxPitch, 1.0f);
    EXPECT_EQ(f.Controller().minPitch, 0.0f);
    EXPECT_EQ(f.Controller().maxVolume, 0.0f);
    EXPECT_EQ(f.Controller().minVolume, 0.0f);
    EXPECT_TRUE(f.Controller().IsEnabled()) << "this exit leaves the controller on";
    EXPECT_TRUE(f.Walking());
    EXPECT_TRUE(f.Active("Canvas/FadeImage"));
    EXPECT_EQ(f.MinimapTarget(), &f.Mom().GetTransform());
    // Parti2 uses drop position 1 and Parti1 uses 0. Comparing her place with the scene object,
    // not with fixed numbers, keeps the test valid if the drop positions are moved.
    const glm::vec3 drop =
        f.Obj(c.second ? "Level00/DropPosition1" : "Level00/DropPosition0").GetTransform().Position();
    EXPECT_LT(glm::distance(f.MomAt(), drop), 1e-3f);
    for (const char* control : {"Canvas/Joystick", "Canvas/TrackPad", "Canvas/SprintButton"})
        EXPECT_EQ(f.Active(control), c.second) << control;
    if (c.second) {
        EXPECT_FALSE(markerRef) << "the marker goes with the exit";
    } else {
        ASSERT_TRUE(markerRef) << "the marker stays";
        EXPECT_FALSE(particles.IsPlaying());
    }

    const glm::vec3 parked = f.Car().GetTransform().Position();
    // The two waits bracket the one-second delay: with the single step above, about 0.92 s have
    // passed here and about 1.12 s after the next wait.
    f.StepSeconds(0.9);
    EXPECT_EQ(f.Successes(), 0);
    f.StepSeconds(0.2);
    const auto success = f.First("log", {{"msg", "Success Fun"}});
    // Half a frame is added to the one frame allowed, to absorb rounding: 1.5 * 0.02 = 0.03 s.
    ASSERT_TRUE(success);
    // A run falls due on the first frame whose game time has reached it: at most one frame later.
    EXPECT_NEAR(*success, *arrival + 1.0, 1.5 * f.dt);
    EXPECT_FALSE(f.Active("Canvas/FadeImage"));
    EXPECT_LT(glm::distance(f.Car().GetTransform().Position(), parked), 1e-3f) << "held where it stopped";
}

// The tag doubles as the test's name suffix, so each tag must be unique here and made of letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Tags, CarAtAMarker,
                         ::testing::Values(MarkerCase{"Parti1", true, false},
                                           MarkerCase{"Parti2", true, true},
                                           MarkerCase{"CheckPoint", false, false},
                                           MarkerCase{"Untagged", false, false}),
                         [](const auto& p) { return std::string(p.param.tag); });

// A way to damage the drop positions and the text the error line must then contain. The spoil
// member is a plain function pointer, so the lambdas given to it cannot capture anything.
struct DropFault {
    const char* name;
    void (*spoil)(GameManager&);
    const char* named;
};

class MarkerWithoutDropPosition : public ::testing::TestWithParam<DropFault> {};

TEST_P(MarkerWithoutDropPosition, StopsAtThePlacingWithALineNamingTheField) {
    CarExit f;
    GetParam().spoil(f.Gm());
    SceneObject& marker = f.Obj("Level00/Parti1Marker");
    // Parti2 is the tag that needs entry 1, the one both faults take away. Parti1 would use entry
    // 0, which is still there after either fault, and would exit normally.
    marker.SetTag("Parti2");
    marker.GetTransform().SetPosition({4, 1.5f, 16});
    marker.SetActive(true);
    // The freeze comes before the placing, so it still happens with a spoiled list and can end the
    // drive.
    f.DriveUntil([&] { return f.Frozen(); });
    f.Step();
    EXPECT_TRUE(f.ErrorNames({"Car", "Carrigger", GetParam().named}))
        << "the line names the object and field";
    EXPECT_TRUE(f.Active("Mom")) << "what comes before the placing is done";
    EXPECT_GT(glm::distance(f.MomAt(), f.Obj("Level00/DropPosition1").GetTransform().Position()), 1.0f);
    f.StepSeconds(2.0);
    EXPECT_EQ(f.Successes(), 0) << "the exit stopped before scheduling the success sequence";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MarkerWithoutDropPosition,
    ::testing::Values(DropFault{"EmptyEntry", [](GameManager& gm) { gm.PlayerDropPosition[1] = nullptr; },
                                "GameManager.PlayerDropPosition[1] is empty"},
                      DropFault{"OneEntry", [](GameManager& gm) { gm.PlayerDropPosition.resize(1); },
                                "GameManager.PlayerDropPosition has 1 entries, entry 1 is needed"}),
    [](const auto& p) { return std::string(p.param.name); });

struct DestinationCase {
    const char* name;
    bool withNext;
};

class CarAtTheDestination : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(CarAtTheDestination, GetsOutHalfASecondAfterArrivalThenGoesOnOrEnds) {
    OutdoorWorld f;
    VehiclePlayer& destination = *f.Obj("Level00/Destination").GetComponent<VehiclePlayer>();
    // Cleared before the car is entered, so the volume has no next marker by the time the car
    // arrives.
    if (!GetParam().withNext) destination.NextParticle = nullptr;
    // The volume destroys itself when she gets out, so the destination reference must not be used
    // after that point; this handle reports the removal.
    const Ref<SceneObject> volume(destination.Object());
    f.EnterCar();
    ASSERT_TRUE(volume->ActiveInHierarchy()) << "lit by the car entry";
    f.DriveUntil([&] {
        return f.First("trigger", {{"obj", "Level00/Destination"}, {"other", "Car"}}).has_value();
    });
    const double arrival = *f.First("trigger", {{"obj", "Level00/Destination"}, {"other", "Car"}});
    EXPECT_TRUE(f.Active("Canvas/FadeImage"));
    EXPECT_EQ(destination.PlayerVehicle.Get(), &f.Car());

    // 0.46 s is two frames short of the half second and the further 0.06 s makes 0.52 s, one frame
    // past it, so the exit is pinned to a narrow window.
    f.StepSeconds(0.46);
    EXPECT_FALSE(f.Active("Mom")) << "still driving just before half a second";
    EXPECT_TRUE(f.Controller().IsEnabled());
    f.StepSeconds(0.06);
    EXPECT_FALSE(volume) << "the volume removes itself";
    EXPECT_TRUE(f.Active("Mom"));
    // Without a next marker the success camera takes over from the walking camera at once.
    EXPECT_EQ(f.Active("Cameras/MoveCamera"), GetParam().withNext);
    EXPECT_FALSE(f.Active("Cameras/DriveCamera"));
    EXPECT_FALSE(f.Obj("Canvas/DriveCanvas").GetComponent<Canvas>()->IsEnabled());
    EXPECT_EQ(f.CarBody().constraints, BodyConstraints::FreezeAll);
    EXPECT_FALSE(f.Controller().IsEnabled());
    EXPECT_EQ(f.Controller().maxVolume, 0.0f);
    EXPECT_EQ(f.Controller().minVolume, 0.0f);
    EXPECT_FLOAT_EQ(f.Controller().maxPitch, 1.8f) << "silenced by volume only";
    EXPECT_LT(
        glm::distance(f.Mom().GetTransform().Position(), f.Obj("Level00/DropOff").GetTransform().Position()),
        1e-3f);
    EXPECT_TRUE(f.Active("Level00/DestinationSign")) << "its OnChild comes on either way";
    EXPECT_EQ(f.Active("Level00/KerbCheckpoint"), GetParam().withNext);
    EXPECT_EQ(f.Active("Canvas/Joystick"), GetParam().withNext);
    EXPECT_EQ(f.Active("Canvas/TrackPad"), GetParam().withNext);
    EXPECT_FALSE(f.Active("Canvas/SprintButton")) << "the sprint button is left as it was";

    if (GetParam().withNext) {
        f.StepSeconds(5.0);
        EXPECT_EQ(f.Successes(), 0) << "the level goes on";
    } else {
        const auto success = f.First("log", {{"msg", "Success Fun"}});
        ASSERT_TRUE(success);
        EXPECT_NEAR(*success, arrival + 0.5, 1.5 * f.dt) << "at once when she gets out";
        EXPECT_TRUE(f.Active("Mom/SuccessCamera"));
    }
    // Without a next marker this makes 0.46 + 0.06 + 0.5 = 1.02 s since arrival, just past the
    // second after which the fade goes; the other case has waited 5 s more.
    f.StepSeconds(0.5);
    EXPECT_FALSE(f.Active("Canvas/FadeImage")) << "the fade goes a second after arrival";
}

INSTANTIATE_TEST_SUITE_P(NextMarker, CarAtTheDestination,
                         ::testing::Values(DestinationCase{"WithNext", true},
                                           DestinationCase{"WithoutNext", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fd::test
