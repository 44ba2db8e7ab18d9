// The driving canvas' on-screen controls: accelerator, reverse, brake and steering, read by the car.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/InputActionNames.h"
#include "engine/core/Ref.h"

namespace fd {

class Canvas;
class CarController;

/// What the driver asks for this step. throttle -1 (full reverse) .. 1, brake 0..1, steer -1 (left) .. 1.
struct DriveInput {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    friend bool operator==(const DriveInput&, const DriveInput&) = default;
};

/// Sits on the driving canvas object. Three sources add up (the sum clamped to its range):
///  - `throttle`, `brake`, `steer`, set by a script through the Throttle/Brake/Steer operations (a
///    percentage, -100..100);
///  - the engine Input's axes: `throttleAxis` ("Vertical"), `steerAxis` ("Horizontal"), which
///    keyboard, gamepad or script feed;
///  - the engine Input's buttons, held by the on-screen pedals (touch buttons under the canvas) or
///    a script: `acceleratorButton` full throttle, `reverseButton` full reverse, `steerLeftButton` and
///    `steerRightButton` full lock, `brakeButton` ("Brake") full brake, each while held.
/// Reads all zero while the controls are not showing: the component disabled, its object inactive, or
/// a Canvas on its object disabled (the game hides the driving canvas by disabling that Canvas).
///
/// The pedals and arrows sit under `pedals`, a nested Canvas that is enabled only while `car` is being
/// driven (its controller enabled and the car not frozen), so a driving canvas switched on while
/// nobody is at the wheel shows no pedals. Without `car` or `pedals` nothing is switched.
class DriveControls : public Component {
public:
    FD_COMPONENT(DriveControls)
    static void Describe(TypeInfo<DriveControls>& t);

    /// The combined request, clamped; zero while not showing.
    DriveInput Read() const;
    /// False while the controls are hidden (see the class comment).
    bool Showing() const;

    /// Script forms of the pedals and wheel: percent of full, clamped to -100..100 (brake 0..100).
    void Throttle(int percent);
    void Brake(int percent);
    void Steer(int percent);
    /// Lets go of every pedal and the wheel.
    void ReleaseAll();

    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    InputAxis throttleAxis = InputAxis::Vertical;
    InputAxis steerAxis = InputAxis::Horizontal;
    InputButton brakeButton = InputButton::Brake;
    InputButton acceleratorButton = InputButton::Accelerate;
    InputButton reverseButton = InputButton::Reverse;
    InputButton steerLeftButton = InputButton::SteerLeft;
    InputButton steerRightButton = InputButton::SteerRight;
    Ref<CarController> car;
    Ref<Canvas> pedals;

    void Update() override;
};

}  // namespace fd
