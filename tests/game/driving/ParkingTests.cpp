// Parking bays and the road watcher, on the real gameplay scene with real physics.
#include <gtest/gtest.h>

#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdvertisementManager.h"
#include "game/driving/RayCastParking.h"
#include "game/driving/TriggerScript.h"
#include "game/level/GameManager.h"
#include "packages/ads/BannerView.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

// Checks what completes a level by parking and what the road watcher logs. The Parking fixture
// builds a bay by hand in level 5 and drives a tagged capsule into it, while the HomeBay tests use
// the bays placed in levels 7 and 16 and set the car down in them. The watcher is tested on the
// level's car and on a bare box over ground of different tags. Results are read from the log
// count, the body constraints and the stored level number. Objects made here are switched off,
// given their components, tag and position, and then switched on.
struct Parking : GameFixture {
    Parking() {
        dt = 0.02f;
        StartLevel(5);
        Step();
        SceneObject& bay = world.CreateObject("ParkingBay");
        // Kept off until the collider, particles and script are all attached and set, so the bay
        // enters the world complete and in its final place.
        bay.SetActive(false);
        // On open ground between the house and the market, clear of the day's buildings.
        bay.GetTransform().SetPosition({40, 1, 0});
        auto& box = bay.AddComponent<BoxCollider>();
        box.SetSize({3, 2, 5});
        box.SetTrigger(true);
        particles = &bay.AddComponent<ParticleSystem>();
        bay.AddComponent<TriggerScript>();
        bay.SetActive(true);
        GameManager::Instance->ShowGameGUI();
    }
    /// A moving capsule with `tag` driven into the bay over a second.
    void DriveIn(const std::string& tag) {
        SceneObject& driver = world.CreateObject("Driver" + tag);
        driver.SetActive(false);
        driver.SetTag(tag);
        driver.GetTransform().SetPosition({40, 0.5f, -10});
        auto& mover = driver.AddComponent<CharacterMover>();
        mover.SetCenter({0, 0, 0});
        mover.SetHeight(1.0f);
        driver.SetActive(true);
        // 50 moves of 0.2 m bring the capsule from z = -10 to z = 0, the middle of a bay that
        // reaches from z = -2.5 to 2.5. Moving in small steps lets physics see a real entry from
        // outside.
        for (int i = 0; i < 50; ++i) {
            mover.Move({0, 0, 0.2f});
            Step();
        }
    }
    bool DriveCanvasOn() { return Comp<Canvas>("Canvas/DriveCanvas").IsEnabled(); }
    ParticleSystem* particles = nullptr;
};

TEST(ParkingBay, PlayerEnteringCompletesTheLevelStopsTheCarAndTheBaysParticles) {
    Parking f;
    ASSERT_TRUE(f.particles->IsPlaying());
    f.DriveIn("Player");
    EXPECT_EQ(f.world.GetLog().Count("Success Fun"), 1);
    EXPECT_TRUE(f.Active("Players/Mom/SuccessCamera"));
    EXPECT_FALSE(f.DriveCanvasOn());
    EXPECT_EQ(f.Comp<RigidBody>("Car").constraints, BodyConstraints::FreezeAll);
    EXPECT_FALSE(f.particles->IsPlaying());
    EXPECT_TRUE(f.Active("ParkingBay")) << "the bay stays";
    // The next level is stored some time after the success, not at once, hence the wait before
    // reading 5 + 1 = 6.
    f.StepSeconds(4.5);
    EXPECT_EQ(f.store.GetInt("Level"), 6);
}

TEST(ParkingBay, AnythingNotTaggedPlayerDoesNothing) {
    Parking f;
    // Even the tag "Car" is refused: what the bay looks for is the tag "Player", which on the real
    // car is carried by its parking sensor.
    f.DriveIn("Car");
    EXPECT_EQ(f.world.GetLog().Count("Success Fun"), 0);
    EXPECT_TRUE(f.DriveCanvasOn());
    EXPECT_TRUE(f.particles->IsPlaying());
}

// The day's drives end at drop-off markers the car reacts to: at the market (level 5, "Parti1") and
// at home (levels 7 and 16, "Parti2"). Driven into one, the car stops, the parent gets out beside it,
// and the success camera on them shows them; the level is then won.
struct DropOffCase {
    int level;
    const char* marker;
    bool staysAfter;  // a "Parti1" marker stays, a "Parti2" one goes
    const char* drop;
};

void PrintTo(const DropOffCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class DropOff : public ::testing::TestWithParam<DropOffCase> {};

TEST_P(DropOff, TheCarDrivenIntoItStopsAndTheParentGetsOutWhereTheSuccessCameraShowsThem) {
    const DropOffCase c = GetParam();
    GameFixture f;
    f.dt = 0.02f;
    f.StartLevel(c.level);
    f.Step();
    f.Obj(c.marker).SetActive(true);
    f.Obj("Players/Mom").SetActive(false);  // at the wheel
    f.Step(2);
    EXPECT_EQ(f.world.GetLog().Count("Success Fun"), 0) << "the car is still where the level put it";

    f.Obj("Car").GetTransform().SetPosition(f.Obj(c.marker).GetTransform().Position() +
                                            glm::vec3(0, 0.6f, 0));
    f.Step(3);
    EXPECT_EQ(f.Comp<RigidBody>("Car").constraints, BodyConstraints::FreezeAll);
    EXPECT_TRUE(f.Active("Players/Mom"));
    EXPECT_LT(glm::distance(f.Obj("Players/Mom").GetTransform().Position(),
                            f.Obj(c.drop).GetTransform().Position()),
              0.05f);
    EXPECT_EQ(f.world.Find(c.marker) != nullptr, c.staysAfter);
    f.StepSeconds(1.1);
    EXPECT_EQ(f.world.GetLog().Count("Success Fun"), 1);
    EXPECT_TRUE(f.Obj("Players/Mom/SuccessCamera").ActiveInHierarchy())
        << "the success camera has someone to show";
    f.StepSeconds(4.0);
    EXPECT_EQ(f.store.GetInt("Level"), c.level + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Day, DropOff,
    ::testing::Values(DropOffCase{5, "Levels/Level05/MarketParking", true, "DropPositions/DropPosition0"},
                      DropOffCase{7, "Levels/Level07/HomeBay", false, "DropPositions/DropPosition1"},
                      DropOffCase{16, "Levels/Level16/Driveway", false, "DropPositions/DropPosition1"}),
    [](const auto& p) { return "Level" + std::to_string(p.param.level); });

// The day's car carries the road watcher: its body let down onto the road (a kerb taken badly) is
// written to the log, and the level goes on.
TEST(RoadWatcher, TheDaysCarLogsItsBodyTouchingTheRoad) {
    GameFixture f;
    f.dt = 0.02f;
    f.StartLevel(7);
    f.Step(5);
    EXPECT_EQ(f.world.GetLog().Count("Fail"), 0) << "standing on its wheels it does not touch";
    f.Obj("Car").GetTransform().SetPosition({40.0f, 0.3f, -27.0f});  // on the road, body on the asphalt
    f.Step(5);
    // A minimum and not an exact number, since the watcher writes a line for every step of contact
    // and the car may bounce or settle differently.
    EXPECT_GE(f.world.GetLog().Count("Fail"), 1);
    EXPECT_FALSE(f.Active("Canvas/FailedBox"));
}

TEST(SuccessBanners, SuccessPanelSwapsTheBannersAndLeavingTheSceneSwapsThemBack) {
    GameFixture f;
    f.StartLevel(3);
    f.Step();
    // Calls the parking script's success directly, so no bay or car is needed to reach the success
    // panel.
    GameManager::Instance->Require<TriggerScript>().StayinParking();
    f.StepSeconds(3.1);
    AdvertisementManager& ads = *AdvertisementManager::instance;
    EXPECT_TRUE(ads.bannerView->IsHidden());
    EXPECT_FALSE(ads.successBannerView->IsHidden());
    f.Press("Canvas/SuccessBox/HomeButton");
    f.Step();
    EXPECT_EQ(f.world.SceneName(), "MainMenu");
    // The instance is looked up again here because the scene has changed since the ads reference
    // was taken, and that reference may no longer be the current manager.
    EXPECT_FALSE(AdvertisementManager::instance->bannerView->IsHidden()) << "the top banner shows again";
    EXPECT_TRUE(AdvertisementManager::instance->successBannerView->IsHidden());
}

struct RoadCase {
    const char* tag;
    const char* line;  // nullptr: nothing is logged
};

// Shares its name with the plain RoadWatcher test above without a clash, because GoogleTest puts
// the instantiation name in front: these run under Tags/RoadWatcher.
class RoadWatcher : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadWatcher, LogsWhenTheContactBeginsAndOnEveryStepItLasts) {
    GameFixture f;
    // One physics step a frame, which lets the test count log lines by frames.
    f.dt = 0.02f;
    SceneObject& ground = f.world.CreateObject("Ground");
    ground.SetActive(false);
    ground.SetTag(GetParam().tag);
    // The slab is 1 m thick and centred at y = -0.5, so its top face lies at y = 0, just under the
    // box that starts at y = 0.5.
    ground.GetTransform().SetPosition({200, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    ground.SetActive(true);
    SceneObject& car = f.world.CreateObject("Watcher");
    car.SetActive(false);
    car.GetTransform().SetPosition({200, 0.5f, 0});
    car.AddComponent<RigidBody>();
    car.AddComponent<BoxCollider>();
    car.AddComponent<RayCastParking>();
    car.SetActive(true);
    f.Step(10);
    // Gives 0 when the case expects no line, so a null pointer is not passed to Count.
    const auto lines = [&] { return GetParam().line ? f.world.GetLog().Count(GetParam().line) : 0; };
    const int afterTen = lines();
    f.Step(5);
    if (GetParam().line) {
        // Half of the ten steps are left for the box to fall and settle. After that the count is
        // exact: five steps must add five lines, neither fewer nor more.
        EXPECT_GE(afterTen, 5);
        EXPECT_EQ(lines() - afterTen, 5) << "one more line per physics step while touching";
    } else {
        // For an untagged ground both texts are checked, since either one would mean the tag was
        // ignored.
        EXPECT_EQ(f.world.GetLog().Count("Fail"), 0);
        EXPECT_EQ(f.world.GetLog().Count("errian Fail"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, RoadWatcher,
                         ::testing::Values(RoadCase{"Road", "Fail"},
                                           RoadCase{"TerrianCollider", "errian Fail"},
                                           RoadCase{"Untagged", nullptr}),
                         [](const auto& p) { return std::string(p.param.tag); });

}  // namespace
}  // namespace fd::test
