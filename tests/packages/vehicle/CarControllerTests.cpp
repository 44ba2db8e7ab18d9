// The car on real Bullet: driven from the driving canvas, held still when frozen or switched off,
// standing in for its box collider in trigger events, and the chase camera behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "packages/touch/TouchButton.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DriveControls.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

/// Trigger entries seen by a volume, as "OtherObject/ColliderType".
class VolumeLog : public Component {
public:
    FD_COMPONENT(VolumeLog)
    static void Describe(TypeInfo<VolumeLog>&) {}
    // Appends without checking for repeats, so a collider that enters twice is logged twice and a
    // test can use the size of the list to count entries.
    void OnTriggerEnter(Collider& other) override {
        entered.push_back(other.Object().Name() + "/" + other.Type().Name());
    }
    std::vector<std::string> entered;
};

// Puts a car on a flat floor with a driving canvas wired to it. Tests drive it by writing to
// `drive` and read the outcome through the helpers below. The raw pointers refer to objects owned
// by the world, so they are no use once a test has destroyed the object behind them.
struct CarFixture : WorldFixture {
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    DriveControls* drive = nullptr;
    SceneObject* carObject = nullptr;
    CarController* car = nullptr;
    RigidBody* body = nullptr;
    BoxCollider* box = nullptr;
    AudioSource* sound = nullptr;

    // Returns with the car already settled, so a position read straight afterwards is a resting
    // pose. A yaw of 0 faces the car along +z, which the tests that compare z coordinates depend
    // on.
    explicit CarFixture(float yawDegrees = 0.0f) {
        InstallEngineSystems(world);
        // Fifty steps make a second. The loops that count steps rely on this: 500 steps are 10 s
        // and 100 steps are 2 s.
        dt = 0.02f;
        SceneObject& floor = world.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        // The box is 1 m high and centred at y = -0.5, so its upper face lies at y = 0. It reaches
        // 200 m from the origin each way, enough room for the drives here.
        floor.AddComponent<BoxCollider>().SetSize({400, 1, 400});

        canvasObject = &world.CreateObject("DriveCanvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        drive = &canvasObject->AddComponent<DriveControls>();

        carObject = &world.CreateObject("CarPlayer");
        // The object stays inactive until its components, sizes and references are in place, so
        // activation finds a complete car with its mass, box and controls already set.
        carObject->SetActive(false);
        carObject->SetTag("Car");
        carObject->GetTransform().SetPosition({0, 1.2f, 0});
        carObject->GetTransform().SetEulerAngles({0, yawDegrees, 0});
        body = &carObject->AddComponent<RigidBody>();
        body->mass = 1200.0f;
        box = &carObject->AddComponent<BoxCollider>();
        box->SetSize({1.8f, 0.8f, 4.0f});
        car = &carObject->AddComponent<CarController>();
        car->controls = drive;
        sound = &carObject->AddComponent<AudioSource>();
        carObject->SetActive(true);
        StepSeconds(1.0);  // settle on the suspension
    }
    PhysicsSystem& Physics() { return *PhysicsSystem::Of(world); }
    /// Full throttle until the car does `metresPerSecond` (at most 10 s).
    void SpeedUpTo(float metresPerSecond) {
        drive->throttle = 1.0f;
        // Dividing km/h by 3.6 gives m/s. Running out of steps raises no failure, so a test that
        // needs the speed must assert it. On return the throttle is released but the car is still
        // moving.
        for (int i = 0; i < 500 && car->SpeedKmh() / 3.6f < metresPerSecond; ++i) Step();
        drive->throttle = 0.0f;
    }
    glm::vec3 Where() const { return carObject->GetTransform().Position(); }
    glm::vec3 Forward() const { return carObject->GetTransform().Forward(); }
};

TEST(CarController, DrivesForwardUnderThrottleAndItsTransformFollowsTheChassis) {
    CarFixture f;
    const glm::vec3 start = f.Where();
    // At rest the pitch sits at the bottom of its range, which gives the later comparison with
    // `minPitch` a known starting point.
    EXPECT_NEAR(f.car->EnginePitch(), f.car->minPitch, 0.02f);
    f.drive->throttle = 1.0f;
    f.StepSeconds(3.0);
    const glm::vec3 moved = f.Where() - start;
    EXPECT_GT(moved.z, 8.0f);
    // With no steering the car has to hold its line, so sideways drift is bounded separately from
    // the distance covered.
    EXPECT_LT(std::abs(moved.x), 0.3f);
    EXPECT_GT(f.car->SpeedKmh(), 30.0f);
    const Pose chassis = *f.Physics().Bullet().GetVehiclePose(f.car->Vehicle());
    // The pose is read from Bullet and compared with the object's transform after the same step; a
    // transform lagging a step behind at this speed would miss by far more than 0.1 mm.
    EXPECT_LT(glm::distance(chassis.position, f.Where()), 1e-4f);
    EXPECT_GT(f.body->velocity.z, 8.0f);
    // The engine sound rises with the speed, and the car's audio source is given it.
    EXPECT_GT(f.car->EnginePitch(), f.car->minPitch + 0.2f);
    EXPECT_GT(f.car->EngineVolume(), f.car->minVolume + 0.1f);
    EXPECT_FLOAT_EQ(f.sound->pitch, f.car->EnginePitch());
}

TEST(CarController, DrivesFromTheNamedAxesAndNotWhileTheDrivingCanvasIsHidden) {
    CarFixture f;
    // The axis is set once and stays at full through both halves of the test, so the canvas state
    // is the one thing that changes between standing still and driving off.
    f.canvas->SetEnabled(false);
    f.world.GetInput().SetAxis(InputAxis::Vertical, 1.0f);
    const glm::vec3 start = f.Where();
    f.StepSeconds(2.0);
    EXPECT_LT(glm::distance(f.Where(), start), 0.01f);
    f.canvas->SetEnabled(true);
    f.StepSeconds(2.0);
    EXPECT_GT(f.Where().z - start.z, 4.0f);
}

TEST(CarPedals, LetGoAtTenMetresASecondTheCarStopsWithinTwentyFiveMetresAndStaysStopped) {
    CarFixture f;
    f.SpeedUpTo(10.0f);
    // 10 m/s is 36 km/h. This stops the test if the speed-up loop ran out of steps, since a slower
    // car would pass the distance check too easily.
    ASSERT_GE(f.car->SpeedKmh(), 36.0f);
    const glm::vec3 letGo = f.Where();
    // Stopping from 10 m/s within 25 m takes an average of 100 / (2 * 25) = 2 m/s², or 5 s at a
    // constant rate, so 8 s leaves time to spare before the standstill is checked.
    f.StepSeconds(8.0);
    EXPECT_LT(std::abs(f.car->SpeedKmh()), 0.5f);
    EXPECT_LT(glm::distance(f.Where(), letGo), 25.0f);
    const glm::vec3 stopped = f.Where();
    f.StepSeconds(2.0);
    EXPECT_LT(glm::distance(f.Where(), stopped), 0.05f) << "no creeping on after the stop";
}

TEST(CarPedals, TheBrakeStopsHardAndHeldAtAStandstillReversesUntilLetGoWithNoRollBack) {
    CarFixture f;
    f.SpeedUpTo(15.0f);
    const glm::vec3 braked = f.Where();
    f.drive->brake = 1.0f;
    double stoppedAfter = 0.0;
    // Leaves the loop at 1 km/h, before the held brake has turned into reverse, so the time and
    // distance measured are those of braking. The 10 s cap lets weak brakes fail the checks below
    // instead of looping forever.
    while (f.car->SpeedKmh() > 1.0f && stoppedAfter < 10.0) {
        f.Step();
        stoppedAfter += f.dt;
    }
    EXPECT_LT(stoppedAfter, 2.5) << "hard braking from 15 m/s";
    // From 15 m/s, 20 m allows an average of no less than 225 / 40, about 5.6 m/s².
    EXPECT_LT(glm::distance(f.Where(), braked), 20.0f);
    const glm::vec3 stoppedAt = f.Where();
    // Held on at a standstill, the brake now reverses, no faster than the reverse limit.
    f.StepSeconds(3.0);
    // The speed is signed and negative means backwards, so the two bounds together demand real
    // reversing that stays within 2 km/h of the limit.
    EXPECT_LT(f.car->SpeedKmh(), -8.0f);
    EXPECT_GT(f.car->SpeedKmh(), -f.car->maxReverseKmh - 2.0f);
    EXPECT_LT(f.Where().z, stoppedAt.z - 3.0f);
    // Let go: the car stops by itself and stays put, rather than rolling on backwards.
    f.drive->brake = 0.0f;
    f.StepSeconds(3.0);
    const glm::vec3 halted = f.Where();
    EXPECT_LT(std::abs(f.car->SpeedKmh()), 0.5f);
    f.StepSeconds(2.0);
    EXPECT_LT(glm::distance(f.Where(), halted), 0.05f);
}

TEST(CarPedals, ABrakeTappedWhileMovingNeverReversesAndTheThrottleStopsABackwardRollFirst) {
    CarFixture f;
    f.SpeedUpTo(5.0f);
    f.drive->brake = 1.0f;
    f.StepSeconds(0.2);  // let go before the car has stood for the reverse delay
    f.drive->brake = 0.0f;
    f.StepSeconds(3.0);
    // The tolerance of half a km/h allows for a slight rock on the suspension at the stop while
    // still ruling out driven reverse.
    EXPECT_GE(f.car->SpeedKmh(), -0.5f) << "the brake alone never drove it backwards";
    // Reversing, then full throttle: it brakes to a stop and only then drives forward.
    f.drive->throttle = -1.0f;
    f.StepSeconds(2.0);
    // The car must really be going backwards here, or the check after the throttle is pressed
    // would prove nothing about braking first.
    ASSERT_LT(f.car->SpeedKmh(), -8.0f);
    f.drive->throttle = 1.0f;
    f.StepSeconds(0.9);  // the brakes stop it this soon; the engine alone would take over a second
    EXPECT_GT(f.car->SpeedKmh(), -0.5f);
    f.StepSeconds(3.0);
    EXPECT_GT(f.car->SpeedKmh(), 10.0f);
}

TEST(CarReset, ACarOnItsRoofIsPutBackUprightWhereItLastStoodAfterTheDelay) {
    CarFixture f;
    f.SpeedUpTo(8.0f);
    f.StepSeconds(6.0);  // rolls to a stop on all four wheels and stands: a pose to come back to
    const glm::vec3 stood = f.Where();
    // Tipped over well away from there.
    f.carObject->GetTransform().SetPosition({20, 2.0f, 30});
    f.carObject->GetTransform().SetEulerAngles({0, 0, 180});
    f.StepSeconds(1.5);
    // Also shows that the reset waits: after 1.5 s upside down the car has not been righted yet.
    // The full delay that follows then takes the total past the limit.
    ASSERT_LT(f.carObject->GetTransform().Up().y, 0.0f) << "it lies on its roof";
    f.StepSeconds(f.car->resetAfterSeconds);
    // An up vector with y above 0.95 means a tilt of less than about 18 degrees.
    EXPECT_GT(f.carObject->GetTransform().Up().y, 0.95f);
    // Height is left out of the comparison because the car may still be settling on its suspension
    // after being put back.
    EXPECT_LT(glm::distance(glm::vec2(f.Where().x, f.Where().z), glm::vec2(stood.x, stood.z)), 0.5f);
    int resets = 0;
    for (const LogLine& line : f.world.GetLog().Lines())
        resets += line.text.find("car put back on the road") != std::string::npos ? 1 : 0;
    // Exactly one line shows that the reset happened and was not repeated on later steps while the
    // car was settling.
    EXPECT_EQ(resets, 1);
}

TEST(CarReset, ResetCarPutsItBackAtOnceAndAFallOutOfTheWorldDoesTooButNotWhileFrozen) {
    CarFixture f;
    // The car has not been driven yet, so the pose it settled into during construction is the one
    // that both resets must return to.
    const glm::vec3 staged = f.Where();
    f.carObject->GetTransform().SetPosition({50, -20.0f, 50});  // below the world
    // Two steps are 0.04 s, far less than the time an overturned car is left lying, so falling out
    // of the world has to trigger the reset without that delay.
    f.Step();
    f.Step();
    EXPECT_LT(glm::distance(f.Where(), staged), 0.5f);
    // Upright and above the world, the car meets neither automatic condition here, so its return
    // can be put down to the explicit call.
    f.carObject->GetTransform().SetPosition({10, 5.0f, 10});
    f.Step();
    f.car->ResetCar();
    f.Step();
    EXPECT_LT(glm::distance(f.Where(), staged), 0.5f);
    f.body->constraints = BodyConstraints::FreezeAll;
    f.Step();
    f.carObject->GetTransform().SetPosition({10, 0.6f, 10});
    f.car->ResetCar();
    f.Step();
    // The spot at (10, 10) is about 14 m from the staged pose, so more than 5 m of distance means
    // the reset call did not move the car.
    EXPECT_GT(glm::distance(f.Where(), staged), 5.0f) << "a frozen car is where the game put it";
}

TEST(CarSpeedometer, ShowsTheRoundedSpeedInKmhAndStaysPutWhileTheNumberDoes) {
    CarFixture f;
    SceneObject& label = f.world.CreateObject("Speedometer");
    f.car->speedometer = &label.AddComponent<TextLabel>();
    f.Step();
    EXPECT_EQ(f.car->speedometer->Text(), "0 km/h");
    f.SpeedUpTo(10.0f);
    f.Step();
    // `std::stoi` stops at the first character that is not part of the number, so "36 km/h" reads
    // as 36.
    const int shown = std::stoi(f.car->speedometer->Text());
    // The label is compared with the magnitude of the speed. A tolerance of 1 covers the rounding,
    // which is at most 0.5.
    EXPECT_NEAR(shown, std::abs(f.car->SpeedKmh()), 1.0f);
    // The throttle is already released and one more step has run, so slightly less than 36 km/h is
    // accepted.
    EXPECT_GE(shown, 34);
}

/// The two ways the game holds the car still, each undone again.
struct Hold {
    // Becomes part of the generated test name, so it may hold only characters that GoogleTest
    // accepts there; spaces and dashes are not among them.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and must reach
    // everything through the fixture.
    void (*freeze)(CarFixture&);
    void (*release)(CarFixture&);
};

// Used both by the parameterised hold test and by the pedal visibility test, which runs the
// entries one after another on the same car. Each release must therefore fully undo its freeze, or
// the next entry starts from a held car.
const Hold cHolds[] = {
    {"FreezeAllConstraints", [](CarFixture& f) { f.body->constraints = BodyConstraints::FreezeAll; },
     [](CarFixture& f) { f.body->constraints = BodyConstraints::None; }},
    {"ControllerDisabled", [](CarFixture& f) { f.car->SetEnabled(false); },
     [](CarFixture& f) { f.car->SetEnabled(true); }},
};

class CarHold : public ::testing::TestWithParam<Hold> {};

TEST_P(CarHold, StaysWithinACentimetreWhileHeldWhateverThePedalsAndDrivesAgainAfter) {
    CarFixture f;
    f.drive->throttle = 1.0f;
    f.StepSeconds(1.5);  // well under way
    ASSERT_GT(f.car->SpeedKmh(), 10.0f);

    GetParam().freeze(f);
    // One step lets the hold take effect before the reference pose is read. The throttle is left
    // at full from here to the end of the test.
    f.Step();
    const glm::vec3 held = f.Where();
    const glm::quat heldTurn = f.carObject->GetTransform().Rotation();
    f.drive->steer = 1.0f;  // full pedal and wheel all along
    // Covers 2 s. At just over 10 km/h, about 2.8 m/s, a car that was not held would move some 5.6
    // cm in a single step, so the one centimetre limit catches it at once.
    for (int i = 0; i < 100; ++i) {
        f.Step();
        ASSERT_LT(glm::distance(f.Where(), held), 0.01f) << "frame " << i;
    }
    // A quaternion and its negative describe the same rotation, hence the absolute value. The
    // bound allows a turn of roughly half a degree.
    EXPECT_GT(std::abs(glm::dot(f.carObject->GetTransform().Rotation(), heldTurn)), 0.99999f);
    // Both ways of holding must end in the same frozen state on the Bullet side.
    EXPECT_TRUE(f.Physics().Bullet().IsVehicleFrozen(f.car->Vehicle()));

    GetParam().release(f);
    f.drive->steer = 0.0f;
    f.StepSeconds(2.0);
    // The throttle was never let go, so the car has to pull away by itself once released, with no
    // fresh pedal input.
    EXPECT_GT(glm::distance(f.Where(), held), 2.0f);
    EXPECT_FALSE(f.car->IsFrozen());
}

INSTANTIATE_TEST_SUITE_P(Holds, CarHold, ::testing::ValuesIn(cHolds),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CarController, SilencedRangeThenSwitchedOffLeavesTheEngineSoundAtZero) {
    CarFixture f;
    f.drive->throttle = 1.0f;
    f.StepSeconds(1.0);
    ASSERT_GT(f.car->EngineVolume(), 0.3f);
    f.car->maxVolume = 0.0f;
    f.car->minVolume = 0.0f;
    // No step runs between this call and the checks, so switching the controller off must itself
    // write the volume to the audio source. The range is zeroed first, so a level kept from the
    // last update would show up.
    f.car->SetEnabled(false);
    EXPECT_EQ(f.car->EngineVolume(), 0.0f);
    EXPECT_EQ(f.sound->volume, 0.0f);
}

TEST(CarController, ChassisStandsInForTheBoxColliderInTriggerEvents) {
    CarFixture f;
    PhysicsSystem& physics = f.Physics();
    const BodyId chassis = physics.Bullet().VehicleChassis(f.car->Vehicle());
    ASSERT_TRUE(physics.BodyOf(*f.box).has_value());
    EXPECT_EQ(*physics.BodyOf(*f.box), chassis);  // no body of its own beside the chassis
    EXPECT_EQ(physics.Bullet().BodyCount(), 2u);  // floor and chassis

    SceneObject& marker = f.world.CreateObject("Marker");
    marker.SetActive(false);
    // The volume spans z from 14 to 16 across the car's path. The car's nose is 2 m ahead of its
    // centre, so it touches when the centre reaches about z = 12.
    marker.GetTransform().SetPosition({0, 1, 15});
    auto& volume = marker.AddComponent<BoxCollider>();
    volume.SetSize({6, 2, 2});
    volume.SetTrigger(true);
    auto& log = marker.AddComponent<VolumeLog>();
    marker.SetActive(true);

    f.drive->throttle = 1.0f;
    f.StepSeconds(4.0);
    // The car passes through once, so a second entry would mean the chassis and the box were
    // reported separately. The assert also guards the index on the next line.
    ASSERT_EQ(log.entered.size(), 1u);
    EXPECT_EQ(log.entered[0], "CarPlayer/BoxCollider");
}

TEST(CarController, PlacedByAScriptTheCarArrivesThereAtRest) {
    CarFixture f;
    f.drive->throttle = 1.0f;
    f.StepSeconds(1.0);
    f.drive->throttle = 0.0f;
    // The car is still rolling when it is moved. Were its velocity kept, it would travel well
    // beyond the 0.2 m allowed during the second that follows.
    f.carObject->GetTransform().SetPosition({30, 1.2f, -20});
    f.carObject->GetTransform().SetEulerAngles({0, 90, 0});
    f.StepSeconds(1.0);
    EXPECT_LT(glm::distance(glm::vec2(f.Where().x, f.Where().z), glm::vec2(30, -20)), 0.2f);
    EXPECT_NEAR(f.carObject->GetTransform().EulerAngles().y, 90.0f, 1.0f);
    EXPECT_LT(std::abs(f.car->SpeedKmh()), 1.0f);
}

TEST(CarController, TheVehicleGoesWithItsObjectAndTheColliderGetsItsBodyBack) {
    CarFixture f;
    PhysicsWorld& bullet = f.Physics().Bullet();
    f.carObject->SetActive(false);
    // Deactivating the object gives up the vehicle at once, without a step, and leaves a null
    // handle. A handle saved earlier should not be used past this point.
    EXPECT_TRUE(f.car->Vehicle().IsNull());
    EXPECT_EQ(bullet.BodyCount(), 1u);  // the floor
    f.carObject->SetActive(true);
    ASSERT_FALSE(f.car->Vehicle().IsNull());
    EXPECT_EQ(bullet.BodyCount(), 2u);
    // The count is read after one more step, and only the floor may remain: neither the chassis
    // nor a separate body for the box.
    f.world.Destroy(*f.carObject);
    f.Step();
    EXPECT_EQ(bullet.BodyCount(), 1u);
}

// The parameter is the car's starting yaw in degrees, so a camera that merely trails along a fixed
// world axis would fail for some headings.
class ChaseBehind : public ::testing::TestWithParam<float> {};

TEST_P(ChaseBehind, CameraEndsBehindAndAboveTheDrivingCarLookingAtIt) {
    CarFixture f(GetParam());
    SceneObject& camObject = f.world.CreateObject("DriveCamera");
    camObject.SetActive(false);
    auto& cam = camObject.AddComponent<ChaseCamera>();
    cam.target = &f.carObject->GetTransform();
    cam.distance = 6.0f;
    cam.height = 2.5f;
    camObject.SetActive(true);

    f.drive->throttle = 0.8f;
    f.StepSeconds(3.0);
    const glm::vec3 carAt = f.Where();
    const glm::vec3 camAt = camObject.GetTransform().Position();
    const glm::vec3 forward = f.Forward();
    // Projecting the offset on the car's forward direction gives the distance behind it whatever
    // the heading; a camera in front would give a negative value.
    EXPECT_GT(glm::dot(carAt - camAt, forward), 4.0f) << "not behind";
    EXPECT_GT(camAt.y, carAt.y + 1.5f);
    // Eased: it trails its spot by about speed / damping.
    EXPECT_LT(glm::distance(camAt, cam.DesiredPosition()),
              glm::length(f.body->velocity) / cam.damping + 0.5f);
    // The cosine bound lets the view miss the car's centre by at most about 18 degrees.
    EXPECT_GT(glm::dot(camObject.GetTransform().Forward(), glm::normalize(carAt - camAt)), 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Headings, ChaseBehind, ::testing::Values(0.0f, 90.0f, -135.0f), [](const auto& p) {
    const int degrees = static_cast<int>(p.param);
    // A minus sign is not allowed in a test name, so -135 becomes "Minus135deg" and 90 becomes
    // "90deg".
    return (degrees < 0 ? "Minus" + std::to_string(-degrees) : std::to_string(degrees)) + "deg";
});

/// How the canvas combines its pedals with the named axes.
struct ReadCase {
    const char* name;
    // Applied to the throttle as it is and to the steering negated, so a mix-up of the two
    // channels shows in the result.
    float pedal;
    float axis;
    bool brakeHeld;
    bool canvasShowing;
    // Listed as throttle, brake, steer. An empty initialiser means that all three read zero.
    DriveInput expected;
};

class DriveControlsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DriveControlsRead, CombinesPedalsAndAxesAndReadsZeroWhileHidden) {
    const ReadCase& c = GetParam();
    WorldFixture f;
    SceneObject& o = f.world.CreateObject("DriveCanvas");
    auto& canvas = o.AddComponent<Canvas>();
    auto& drive = o.AddComponent<DriveControls>();
    drive.throttle = c.pedal;
    drive.steer = -c.pedal;
    f.world.GetInput().SetAxis(InputAxis::Vertical, c.axis);
    f.world.GetInput().SetAxis(InputAxis::Horizontal, -c.axis);
    f.world.GetInput().SetButton(InputButton::Brake, c.brakeHeld);
    canvas.SetEnabled(c.canvasShowing);
    f.Step();
    EXPECT_EQ(drive.Read(), c.expected);
}

// In "BothClamp" pedal and axis add up to 1.5 for the throttle and -1.5 for the steering, which
// are cut to 1 and -1. "Hidden" holds every input at once, so a single channel that ignored the
// canvas would show.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveControlsRead,
    ::testing::Values(ReadCase{"Pedal", 0.5f, 0.0f, false, true, {0.5f, 0.0f, -0.5f}},
                      ReadCase{"Axis", 0.0f, -1.0f, false, true, {-1.0f, 0.0f, 1.0f}},
                      ReadCase{"BothClamp", 0.75f, 0.75f, false, true, {1.0f, 0.0f, -1.0f}},
                      ReadCase{"BrakeButton", 0.0f, 0.0f, true, true, {0.0f, 1.0f, 0.0f}},
                      ReadCase{"Hidden", 1.0f, 1.0f, true, false, {}}),
    [](const auto& param) { return std::string(param.param.name); });

/// The on-screen pedals hold named buttons; the controls add them to the axes.
struct PedalCase {
    const char* name;
    std::vector<InputButton> held;
    float axis;  // on "Vertical" and "Horizontal" alike
    bool canvasShowing;
    DriveInput expected;
};

class DriveControlsPedals : public ::testing::TestWithParam<PedalCase> {};

TEST_P(DriveControlsPedals, HeldPedalButtonsGiveFullThrottleReverseOrLockAndAddToTheAxes) {
    const PedalCase& c = GetParam();
    WorldFixture f;
    SceneObject& o = f.world.CreateObject("DriveCanvas");
    auto& canvas = o.AddComponent<Canvas>();
    auto& drive = o.AddComponent<DriveControls>();
    // The buttons go straight into the world's input, bypassing any touch control, so these cases
    // test only how the held names are combined.
    for (const InputButton button : c.held) f.world.GetInput().SetButton(button, true);
    f.world.GetInput().SetAxis(InputAxis::Vertical, c.axis);
    f.world.GetInput().SetAxis(InputAxis::Horizontal, c.axis);
    canvas.SetEnabled(c.canvasShowing);
    f.Step();
    EXPECT_EQ(drive.Read(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveControlsPedals,
    ::testing::Values(
        PedalCase{"Accelerator", {InputButton::Accelerate}, 0.0f, true, {1.0f, 0.0f, 0.0f}},
        PedalCase{"Reverse", {InputButton::Reverse}, 0.0f, true, {-1.0f, 0.0f, 0.0f}},
        PedalCase{"BothPedalsCancel", {InputButton::Accelerate, InputButton::Reverse}, 0.0f, true, {}},
        PedalCase{"LeftArrow", {InputButton::SteerLeft}, 0.0f, true, {0.0f, 0.0f, -1.0f}},
        PedalCase{"RightArrowAndBrake",
                  {InputButton::SteerRight, InputButton::Brake},
                  0.0f,
                  true,
                  {0.0f, 1.0f, 1.0f}},
        PedalCase{"PedalAgainstTheAxis",
                  {InputButton::Reverse, InputButton::SteerLeft},
                  0.5f,
                  true,
                  {-0.5f, 0.0f, -0.5f}},
        PedalCase{"PedalWithTheAxisClamps", {InputButton::Accelerate}, 0.5f, true, {1.0f, 0.0f, 0.5f}},
        PedalCase{"Hidden",
                  {InputButton::Accelerate, InputButton::SteerLeft, InputButton::Brake},
                  0.0f,
                  false,
                  {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DriveControls, ATouchButtonHeldOnTheAcceleratorDrivesUntilItIsLetGo) {
    WorldFixture f;
    SceneObject& o = f.world.CreateObject("DriveCanvas");
    o.AddComponent<Canvas>();
    auto& drive = o.AddComponent<DriveControls>();
    // The touch button and the controls are joined only by using the same button name; neither is
    // given a reference to the other.
    drive.acceleratorButton = InputButton::Accelerate;
    SceneObject& pedal = f.world.CreateObject("Accelerator", &o.GetTransform());
    auto& touch = pedal.AddComponent<TouchButton>();
    touch.buttonName = InputButton::Accelerate;
    f.Step();
    touch.Press();
    // A press or release reaches the controls by way of the world's input, so a step runs before
    // each reading.
    f.Step();
    EXPECT_EQ(drive.Read().throttle, 1.0f);
    touch.Release();
    f.Step();
    EXPECT_EQ(drive.Read().throttle, 0.0f);
}

TEST(DriveControls, ThePedalsShowOnlyWhileTheCarIsDriven) {
    CarFixture f;
    SceneObject& pedalsObject = f.world.CreateObject("Pedals", &f.canvasObject->GetTransform());
    // A canvas of its own beneath the driving canvas, so the pedals can be hidden without
    // switching off the canvas that the driving input depends on.
    Canvas& pedals = pedalsObject.AddComponent<Canvas>();
    f.drive->car = f.car;
    f.drive->pedals = pedals;
    // Two steps give a change in the car time to reach the pedals whichever of the two components
    // updates first.
    f.Step(2);
    EXPECT_TRUE(pedals.IsEnabled()) << "at the wheel";
    for (const Hold& hold : cHolds) {
        hold.freeze(f);
        f.Step(2);
        EXPECT_FALSE(pedals.IsEnabled()) << hold.name;
        hold.release(f);
        f.Step(2);
        EXPECT_TRUE(pedals.IsEnabled()) << hold.name << " undone";
    }
    // The controller is left enabled here; an inactive car object alone must be enough to hide the
    // pedals.
    f.carObject->SetActive(false);
    f.Step(2);
    EXPECT_FALSE(pedals.IsEnabled()) << "no car in the scene";
}

TEST(DriveControls, ScriptPercentagesSetThePedalsAndTheInactiveCanvasReadsZero) {
    WorldFixture f;
    SceneObject& o = f.world.CreateObject("DriveCanvas");
    auto& drive = o.AddComponent<DriveControls>();
    // Percentages are divided by 100 and cut to each pedal's range: 150 becomes 1, a steer of -40
    // becomes -0.4, and a brake of -5 becomes 0 because the brake has no negative side.
    drive.Throttle(150);
    drive.Steer(-40);
    drive.Brake(-5);
    // Read without a step in between, so the script calls must take effect immediately. This
    // object has no canvas component, and that must not count as hidden.
    EXPECT_EQ(drive.Read(), (DriveInput{1.0f, 0.0f, -0.4f}));
    o.SetActive(false);
    EXPECT_EQ(drive.Read(), DriveInput{});
    o.SetActive(true);
    // Called after the object is active again, so the zero that follows comes from cleared pedals
    // and not from the inactive state.
    drive.ReleaseAll();
    EXPECT_EQ(drive.Read(), DriveInput{});
}

}  // namespace
}  // namespace fd::test
