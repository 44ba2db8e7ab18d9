// Level 5's drive in the real window: what the screen shows once the parent is in the car and after
// they get out, and the car driven by presses on the on-screen pedals, by the mouse and by a finger,
// and by the keyboard.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ClientHarness.h"
#include "engine/media/Camera.h"
#include "engine/view/FrameView.h"
#include "engine/view/ScreenLayout.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DriveControls.h"
#include "support/Need.h"

namespace fd::test {
namespace {

/// Level 5 in a window with the task confirmed and the parent in the car, all by window input.
struct InTheCar {
    WindowedRun run{"MainScene", {{"Level", 5}}};

    InTheCar() {
        if (!run.Error().empty()) return;
        run.Frames(2);
        ClickOn("Canvas/InfoBox/OKButton");
        run.Frames(3);
        run.WaitForAds();  // the level's first ad point shows an interstitial over the level
        // Walked up to the driver's door: the step offers the car.
        run.Obj("Players/Mom").GetTransform().SetPosition(run.Obj("Levels/Level05/GetIn").GetTransform().Position());
        run.Frames(5);
    }
    glm::vec2 Centre(const std::string& path) {
        return ResolveRect(run.Obj(path), run.Host().ScreenSize()).Centre();
    }
    void ClickOn(const std::string& path) { run.Host().ClickAt(Centre(path)); }
    void GetIn() {
        ASSERT_TRUE(run.Obj("Canvas/GetInButton").ActiveInHierarchy()) << "the car is offered";
        ClickOn("Canvas/GetInButton");
        run.Frames(3);
        ASSERT_FALSE(run.Obj("Players/Mom").ActiveSelf()) << "the parent sits in the car";
    }
    void Finger(Uint32 type, SDL_FingerID id, glm::vec2 point) {
        const glm::vec2 screen(run.Host().ScreenSize());
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = point.x / screen.x;
        e.tfinger.y = point.y / screen.y;
        e.tfinger.pressure = 1.0f;
        SDL_PushEvent(&e);
    }
    Transform& Car() { return run.Obj("Car").GetTransform(); }
    DriveControls& Controls() { return Need<DriveControls>(run.Obj("Canvas/DriveCanvas")); }
    const Camera* Drawing() { return ActiveCamera(run.GetWorld()); }
};

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    return glm::length(v) > 1e-5f ? glm::normalize(v) : v;
}

/// Heading about the vertical axis, degrees (0 along +Z, 90 along +X).
float Yaw(glm::vec3 forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST(DrivingWindow, InTheCarTheScreenShowsTheCarFromBehindAndAfterGettingOutTheWalkingView) {
    FD_NEED_X_SERVER();
    InTheCar t;
    ASSERT_EQ(t.run.Error(), "");
    ASSERT_EQ(t.Drawing(), &Need<Camera>(t.run.Obj("Cameras/MoveCamera"))) << "on foot, the walking camera";
    t.GetIn();
    t.run.Host().KeepFrames(true);
    t.run.Frames(70);  // the fade of getting in is over after a second

    ASSERT_EQ(t.Drawing(), &Need<Camera>(t.run.Obj("Cameras/DriveCamera"))) << "in the car, the driving camera";
    const glm::vec3 cam = t.run.Obj("Cameras/DriveCamera").GetTransform().Position();
    const glm::vec3 car = t.Car().Position();
    EXPECT_LT(glm::dot(Flat(cam - car), Flat(t.Car().Forward())), -0.9f) << "the camera is behind the car";
    EXPECT_GT(cam.y, car.y + 1.0f) << "and above it";
    EXPECT_LT(glm::length(cam - car), 12.0f);

    // The car is in the middle of the picture: its centre projects near the screen's centre, and its
    // boot (the car model's red paint behind the rear window) is drawn where it projects.
    const FrameView view = BuildFrameView(t.run.GetWorld(), t.run.Host().ScreenSize());
    const auto ndcOf = [&](glm::vec3 p) {
        const glm::vec4 clip = view.camera.projection * view.camera.view * glm::vec4(p, 1.0f);
        EXPECT_GT(clip.w, 0.0f) << "in front of the camera";
        return glm::vec2(clip) / clip.w;
    };
    const glm::vec2 ndc = ndcOf(car);
    EXPECT_LT(std::abs(ndc.x), 0.3f);
    EXPECT_LT(std::abs(ndc.y), 0.5f);
    const glm::vec2 boot = ndcOf(t.run.Obj("Car/CarModel").GetTransform().TransformPoint({0.0f, 0.8f, -1.75f}));
    const glm::ivec2 size = t.run.Host().ScreenSize();
    const glm::ivec2 pixel((boot.x * 0.5f + 0.5f) * static_cast<float>(size.x),
                           (0.5f - boot.y * 0.5f) * static_cast<float>(size.y));
    const glm::vec4 seen = MeanColour(t.run.Host().LastFrame(), pixel - 4, pixel + 4);
    EXPECT_GT(seen.x, 2.0f * seen.y) << "the car's red at " << pixel.x << "," << pixel.y;
    EXPECT_GT(seen.x, 2.0f * seen.z);

    // Driven past the two road markers into the market's car park: the parent gets out and the
    // walking camera draws again.
    for (const char* step : {"Levels/Level05/Road1", "Levels/Level05/Road2", "Levels/Level05/MarketParking"}) {
        ASSERT_TRUE(t.run.Obj(step).ActiveInHierarchy()) << step << " is lit";
        t.Car().SetPosition(t.run.Obj(step).GetTransform().Position() + glm::vec3(0.0f, 0.6f, 0.0f));
        t.run.Frames(60);
    }
    EXPECT_TRUE(t.run.Obj("Players/Mom").ActiveSelf()) << "the parent is out";
    EXPECT_FALSE(t.run.Obj("Cameras/DriveCamera").ActiveSelf());
    t.run.Frames(10);  // the success sequence starts a second after getting out
    // Getting out there ends the level: the success camera shows the parent first, and the walking
    // camera comes back behind the success panel.
    EXPECT_EQ(t.Drawing(), &Need<Camera>(t.run.Obj("Players/Mom/SuccessCamera")));
    t.run.Frames(6 * 60);
    EXPECT_TRUE(t.run.Obj("Canvas/SuccessBox").ActiveSelf());
    EXPECT_EQ(t.Drawing(), &Need<Camera>(t.run.Obj("Cameras/MoveCamera")));
}

TEST(DrivingWindow, HoldingThePedalsWithTheMouseOrAFingerDrivesTheCarAndLettingGoStopsThem) {
    FD_NEED_X_SERVER();
    InTheCar t;
    ASSERT_EQ(t.run.Error(), "");
    t.GetIn();
    t.run.Frames(30);  // the car settles on its wheels
    DriveControls& controls = t.Controls();
    const CarController& car = Need<CarController>(t.run.Obj("Car"));
    ASSERT_EQ(controls.Read(), DriveInput{});
    const glm::vec3 start = t.Car().Position();
    const glm::vec3 heading = Flat(t.Car().Forward());

    // The accelerator held with the mouse: full throttle, and the car rolls forward.
    const glm::vec2 gas = t.Centre("Canvas/DriveCanvas/Pedals/Accelerator");
    t.run.Host().PushMouseButton(gas, true);
    t.run.Frames(90);
    EXPECT_EQ(controls.Read().throttle, 1.0f);
    EXPECT_EQ(car.LastInput().throttle, 1.0f);
    EXPECT_GT(glm::dot(t.Car().Position() - start, heading), 2.0f) << "driven forward";

    // A finger on the left arrow while the mouse still holds the accelerator: the car turns left.
    const float yawBefore = Yaw(t.Car().Forward());
    t.Finger(SDL_FINGERDOWN, 7, t.Centre("Canvas/DriveCanvas/Pedals/SteerLeft"));
    t.run.Frames(60);
    EXPECT_EQ(controls.Read().steer, -1.0f);
    float turned = Yaw(t.Car().Forward()) - yawBefore;
    turned = std::remainder(turned, 360.0f);
    EXPECT_LT(turned, -10.0f) << "turned left";
    t.Finger(SDL_FINGERUP, 7, t.Centre("Canvas/DriveCanvas/Pedals/SteerLeft"));
    t.run.Host().PushMouseButton(gas, false);
    t.run.Frames(2);
    EXPECT_EQ(controls.Read(), DriveInput{}) << "nothing held, nothing asked";
    EXPECT_EQ(car.LastInput(), DriveInput{});

    // The brake pedal by a finger, the reverse pedal by the mouse.
    t.Finger(SDL_FINGERDOWN, 8, t.Centre("Canvas/DriveCanvas/Pedals/Brake"));
    t.run.Frames(2);
    EXPECT_EQ(controls.Read().brake, 1.0f);
    t.Finger(SDL_FINGERUP, 8, t.Centre("Canvas/DriveCanvas/Pedals/Brake"));
    t.run.Frames(60);
    EXPECT_NEAR(car.SpeedKmh(), 0.0f, 1.0f) << "braked to a stop";
    const glm::vec3 stopped = t.Car().Position();
    const glm::vec3 facing = Flat(t.Car().Forward());
    t.run.Host().PushMouseButton(t.Centre("Canvas/DriveCanvas/Pedals/Reverse"), true);
    t.run.Frames(90);
    EXPECT_EQ(controls.Read().throttle, -1.0f);
    // From a standstill the reverse gear starts gently (about a metre in the second and a half).
    EXPECT_LT(glm::dot(t.Car().Position() - stopped, facing), -0.5f) << "backed up";
    t.run.Host().PushMouseButton(t.Centre("Canvas/DriveCanvas/Pedals/Reverse"), false);
    t.run.Frames(2);
    EXPECT_EQ(controls.Read(), DriveInput{});
}

TEST(DrivingWindow, TheKeyboardDrivesTheCarThroughTheAxesTheDrivingControlsRead) {
    FD_NEED_X_SERVER();
    InTheCar t;
    ASSERT_EQ(t.run.Error(), "");
    t.GetIn();
    t.run.Frames(30);
    DriveControls& controls = t.Controls();
    const glm::vec3 start = t.Car().Position();
    const glm::vec3 heading = Flat(t.Car().Forward());

    t.run.Host().PushKey(Key::UpArrow, true);
    t.run.Host().PushKey(Key::D, true);
    t.run.Frames(60);
    EXPECT_EQ(controls.Read().throttle, 1.0f);
    EXPECT_EQ(controls.Read().steer, 1.0f);
    EXPECT_GT(glm::dot(t.Car().Position() - start, heading), 1.0f);
    t.run.Host().PushKey(Key::UpArrow, false);
    t.run.Host().PushKey(Key::D, false);
    t.run.Host().PushKey(Key::Space, true);
    t.run.Frames(2);
    EXPECT_EQ(controls.Read().throttle, 0.0f);
    EXPECT_EQ(controls.Read().steer, 0.0f);
    EXPECT_EQ(controls.Read().brake, 1.0f) << "space brakes in the car";
    t.run.Host().PushKey(Key::Space, false);
    t.run.Frames(2);
    EXPECT_EQ(controls.Read(), DriveInput{});
}

}  // namespace
}  // namespace fd::test
