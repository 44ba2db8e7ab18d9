// Passengers on the outdoor course: the pick-up, boarding and drop-off volumes, and objects that are
// neither the player nor the car in every volume of the course.
#include <gtest/gtest.h>

#include <map>

#include "engine/media/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "game/driving/DropPassanger.h"
#include "game/driving/OutdoorWorld.h"
#include "game/driving/PassengersPick.h"

namespace fd::test {
namespace {

// Places the player in the pick-up, boarding and drop-off volumes and checks which passengers,
// markers and car settings are switched, and then puts an untagged box in each volume of the
// course and expects no change. These positions lie at the volumes' centres, at foot height. Timed
// checks take the entry from the trace and use StepUntil to stop just before and just after a run
// is due. The tests with shortened lists rely on the order in which a pair is switched: the first
// half has changed by the time the missing half is looked up.
constexpr glm::vec3 cPickUp{30, 0.02f, 20};
constexpr glm::vec3 cBoarding{30, 0.02f, 27};
constexpr glm::vec3 cDropOff{30, 0.02f, 36};
// Outside the volumes, 6 m to the side, so going here ends a stay and makes the next placement a
// new entry.
constexpr glm::vec3 cAside{24, 0.02f, 30};

// Takes an absolute game time and does nothing if it has passed. The small margin absorbs rounding
// in the summed frame times, which could otherwise cost an extra frame and step over the moment
// being checked.
void StepUntil(OutdoorWorld& f, double time) {
    while (f.Now() < time - 1e-6) f.Step();
}

TEST(PickUp, APlayerWhoLeavesBeforeOneSecondStillGetsTheWalkersAtOneAndTheNextMarkerAtOneAndAHalf) {
    OutdoorWorld f;
    const Ref<SceneObject> pickUp(f.Obj("Level00/PickUp"));
    f.PlacePlayer(cPickUp);
    f.Step(10);  // a fifth of a second inside
    f.PlacePlayer(cAside);
    f.Step();
    const auto entered =
        f.First("trigger", {{"obj", "Level00/PickUp"}, {"other", "Mom"}, {"phase", "enter"}});
    ASSERT_TRUE(entered);
    // Proves she had left the volume before anything was due; without it the test could pass with
    // her still inside.
    ASSERT_TRUE(f.First("trigger", {{"obj", "Level00/PickUp"}, {"other", "Mom"}, {"phase", "exit"}}));
    // The first stay is the step after the entry: its runs are due 1 s and 1.5 s after it.
    const double firstStay = *entered + f.dt;
    // With frames of 0.02 s and an entry at time t, the first stay is at t + 0.02 and the walkers
    // are due at t + 1.02. They are checked at t + 1.00, still idle, and at t + 1.04, walking. The
    // next marker, due at t + 1.52, is checked at t + 1.50 and t + 1.54.
    StepUntil(f, firstStay + 1.0 - f.dt);
    EXPECT_TRUE(f.Active("Level00/IdlePassanger0"));
    EXPECT_FALSE(f.Active("Level00/WalkPassanger0"));
    StepUntil(f, firstStay + 1.0 + f.dt);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(f.Active("Level00/IdlePassanger" + std::to_string(i))) << i;
        EXPECT_TRUE(f.Active("Level00/WalkPassanger" + std::to_string(i))) << i;
    }
    EXPECT_FALSE(f.Active("Level00/Boarding"));
    StepUntil(f, firstStay + 1.5 - f.dt);
    EXPECT_FALSE(f.Active("Level00/Boarding"));
    EXPECT_TRUE(pickUp);
    StepUntil(f, firstStay + 1.5 + f.dt);
    EXPECT_TRUE(f.Active("Level00/Boarding"));
    EXPECT_FALSE(pickUp) << "the pick-up removes itself, and its other pending runs with it";
    f.StepSeconds(1.0);
    // The runs still pending when the pick-up was removed must be dropped quietly: one that still
    // ran on the missing object would show up as an error line.
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 0);
}

TEST(PickUp, WithoutWaitingPassengersItStillLightsTheNextMarker) {
    OutdoorWorld f;
    PassengersPick& pick = *f.Obj("Level00/PickUp").GetComponent<PassengersPick>();
    pick.IdlePassangers.clear();
    f.PlacePlayer(cPickUp);
    f.StepSeconds(2.0);
    EXPECT_TRUE(f.Active("Level00/Boarding"));
    EXPECT_TRUE(f.Active("Level00/IdlePassanger0")) << "nothing to switch";
    EXPECT_FALSE(f.Active("Level00/WalkPassanger0"));
}

TEST(PickUp, FewerWalkingThanWaitingPassengersStopsAtTheMissingOneWithALineNamingTheField) {
    OutdoorWorld f;
    // One walking passenger against two waiting ones: pair 0 is switched in full, while pair 1
    // loses its waiting half and then stops at the lookup.
    f.Obj("Level00/PickUp").GetComponent<PassengersPick>()->WalkPassangers.resize(1);
    f.PlacePlayer(cPickUp);
    // Long enough for the switch at about one second, but short of the next marker at one and a
    // half.
    f.StepSeconds(1.2);
    EXPECT_TRUE(
        f.ErrorNames({"Level00/PickUp", "WalkPlayers", "PassengersPick.WalkPassangers has 1 entries"}));
    EXPECT_TRUE(f.Active("Level00/WalkPassanger0"));
    EXPECT_FALSE(f.Active("Level00/IdlePassanger1")) << "switched off before its pair was looked up";
    EXPECT_FALSE(f.Active("Level00/WalkPassanger1"));
}

TEST(Boarding, SeatsThePassengersGivesTheCarBackAndRemovesItself) {
    OutdoorWorld f;
    // Lit by hand, since in play it is the pick-up that switches this volume on.
    f.Obj("Level00/Boarding").SetActive(true);
    const Ref<SceneObject> boarding(f.Obj("Level00/Boarding"));
    // The car must be frozen beforehand, or finding it free afterwards would say nothing about the
    // boarding.
    ASSERT_EQ(f.CarBody().constraints, BodyConstraints::FreezeAll);
    f.PlacePlayer(cBoarding);
    f.Step(2);
    EXPECT_TRUE(f.Active("Car/SeatedPassanger0"));
    EXPECT_TRUE(f.Active("Car/SeatedPassanger1"));
    EXPECT_EQ(f.CarBody().constraints, BodyConstraints::None);
    EXPECT_TRUE(f.Obj("Canvas/DriveCanvas").GetComponent<Canvas>()->IsEnabled());
    EXPECT_EQ(f.Gm().ParkingFill->fillAmount, 0.0f);
    EXPECT_FALSE(boarding);
}

TEST(DropOff, EnteringASecondTimeGivesTheSameSwap) {
    OutdoorWorld f;
    for (int visit = 0; visit < 2; ++visit) {
        // Someone switched the walking passengers on again in between: the second entry swaps them again.
        f.Obj("Level00/WalkPassanger0").SetActive(true);
        f.Obj("Level00/WalkPassanger1").SetActive(true);
        f.PlacePlayer(cDropOff);
        f.Step(2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(f.Active("Level00/DroppedPassanger" + std::to_string(i))) << visit << " " << i;
            // On the second visit the dropped passengers are on already from the first, so it is
            // the walking ones going off again that shows the swap ran.
            EXPECT_FALSE(f.Active("Level00/WalkPassanger" + std::to_string(i))) << visit << " " << i;
        }
        EXPECT_TRUE(f.Active("Level00/DropOffPassangers")) << "the drop-off stays";
        f.PlacePlayer(cAside);
        f.Step(2);
    }
}

TEST(DropOff, ShorterDropPassStopsAtTheMissingPairWithALineNamingTheField) {
    OutdoorWorld f;
    f.Obj("Level00/DropOffPassangers").GetComponent<DropPassanger>()->DropPass.resize(1);
    // Switched on first so that finding it still on at the end shows the swap stopped before
    // reaching it.
    f.Obj("Level00/WalkPassanger1").SetActive(true);
    f.PlacePlayer(cDropOff);
    f.Step(2);
    EXPECT_TRUE(f.ErrorNames({"Level00/DropOffPassangers", "DropPassanger.DropPass has 1 entries, entry 1"}));
    EXPECT_TRUE(f.Active("Level00/DroppedPassanger1")) << "its own entry is switched before the pair is read";
    EXPECT_TRUE(f.Active("Level00/WalkPassanger1"));
}

// ---------------------------------------------------------------- strangers in every volume

/// Every object's own active flag and every particle system's state, walkers aside (they move on
/// their own and one of them meets its wall early on).
std::map<std::string, bool> Snapshot(World& world) {
    // Keyed by path, with the particle state under the path plus a suffix. The object's own flag
    // is stored, not the one that depends on its parents, so switching a parent changes one entry
    // and not its whole subtree.
    std::map<std::string, bool> s;
    world.ForEachObject([&](SceneObject& o) {
        const std::string path = o.Path();
        if (path.find("Walker") != std::string::npos || path.find("Standing") != std::string::npos) return;
        s[path] = o.ActiveSelf();
        if (auto* p = o.GetComponent<ParticleSystem>()) s[path + " particles"] = p->IsPlaying();
    });
    return s;
}

// The centre repeats the volume's place in the scene and has to follow it if it moves; the
// assertion on the enter event fails when the two no longer meet.
struct VolumeCase {
    const char* volume;
    glm::vec3 centre;
};

class Stranger : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(Stranger, NeitherThePlayerNorTheCarChangesNothingInTheVolume) {
    OutdoorWorld f;
    f.StepSeconds(3.0);  // the walkers' early business is over
    // Some volumes, such as the destination and the boarding, start switched off. Lighting comes
    // before the snapshot so that it does not count as a change.
    f.Obj(GetParam().volume).SetActive(true);
    f.Step();
    const auto before = Snapshot(f.world);
    const int lines = static_cast<int>(f.world.GetLog().Lines().size());
    SceneObject& stranger = f.Intruder("Untagged", GetParam().centre);
    // Longer than the longest delay used by these volumes' timed runs, the 1.5 s of the pick-up,
    // so a run started by the stranger would show as well.
    f.StepSeconds(2.0);
    ASSERT_TRUE(
        f.First("trigger", {{"obj", GetParam().volume}, {"other", stranger.Path()}, {"phase", "enter"}}))
        << "the stranger really was inside";
    auto after = Snapshot(f.world);
    // The stranger was made after the first snapshot, so its own entry is the one expected
    // difference. It has no particle system, which makes this single key enough.
    after.erase(stranger.Path());
    EXPECT_EQ(after, before);
    EXPECT_EQ(static_cast<int>(f.world.GetLog().Lines().size()), lines) << "nothing logged";
}

INSTANTIATE_TEST_SUITE_P(Volumes, Stranger,
                         ::testing::Values(VolumeCase{"Level00/Destination", {5, 1, 28}},
                                           VolumeCase{"Level00/FootballSpot", {-30, 1, 0}},
                                           VolumeCase{"Level00/RaceStart", {30, 1, -10}},
                                           VolumeCase{"Level00/PickUp", {30, 1, 20}},
                                           VolumeCase{"Level00/Boarding", {30, 1, 27}},
                                           VolumeCase{"Level00/DropOffPassangers", {30, 1, 36}}),
                         [](const auto& p) {
                             // Test names may not contain a slash, so the part up to it is cut:
                             // "Level00/PickUp" becomes "PickUp".
                             std::string n = p.param.volume;
                             return n.substr(n.find('/') + 1);
                         });

}  // namespace
}  // namespace fd::test
