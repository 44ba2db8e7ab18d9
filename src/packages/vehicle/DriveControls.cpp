// Pedals and wheel on screen plus the engine's named axes, combined into one drive request.
#include "packages/vehicle/DriveControls.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "packages/vehicle/CarController.h"

namespace fd {

// Combines stored pedal values, named axes and held buttons into one DriveInput each time Read is
// called, or returns a default one while the controls are not showing. Values set by the
// operations stay until changed, and Update enables the pedals only while the car can be driven.
void DriveControls::Describe(TypeInfo<DriveControls>& t) {
    FD_FIELD(t, throttle);
    FD_FIELD(t, brake);
    FD_FIELD(t, steer);
    FD_FIELD(t, throttleAxis);
    FD_FIELD(t, steerAxis);
    FD_FIELD(t, brakeButton);
    FD_FIELD(t, acceleratorButton);
    FD_FIELD(t, reverseButton);
    FD_FIELD(t, steerLeftButton);
    FD_FIELD(t, steerRightButton);
    FD_FIELD(t, car);
    FD_FIELD(t, pedals);
    FD_OP(t, Throttle);
    FD_OP(t, Brake);
    FD_OP(t, Steer);
    FD_OP(t, ReleaseAll);
}

bool DriveControls::Showing() const {
    if (!IsActiveAndEnabled()) return false;
    const Canvas* canvas = GetComponent<Canvas>();
    // Without a Canvas on this object, being active and enabled is enough.
    return canvas == nullptr || canvas->IsEnabled();
}

DriveInput DriveControls::Read() const {
    if (!Showing()) return {};
    const Input& in = GetWorld().GetInput();
    auto held = [&](InputButton button) { return in.GetButton(button) ? 1.0f : 0.0f; };
    DriveInput d;
    // Accelerator and reverse held together cancel to 0.
    const float footwell = held(acceleratorButton) - held(reverseButton);
    const float wheel = held(steerRightButton) - held(steerLeftButton);
    // Sources add before the clamp: 0.6 stored with -1.0 from the axis gives -0.4.
    d.throttle = std::clamp(throttle + in.GetAxis(throttleAxis) + footwell, -1.0f, 1.0f);
    d.steer = std::clamp(steer + in.GetAxis(steerAxis) + wheel, -1.0f, 1.0f);
    // The stronger brake wins rather than the sum, so 0.4 stored with the button held gives 1.
    d.brake = std::clamp(std::max(brake, in.GetButton(brakeButton) ? 1.0f : 0.0f), 0.0f, 1.0f);
    return d;
}

void DriveControls::Update() {
    if (!car || !pedals) return;
    const bool driving = car->IsActiveAndEnabled() && !car->IsFrozen();
    if (pedals->IsEnabled() != driving) pedals->SetEnabled(driving);
}

void DriveControls::Throttle(int percent) {
    // The float divisor keeps the fraction: 45 gives 0.45, and 150 is first cut to 100.
    throttle = std::clamp(percent, -100, 100) / 100.0f;
}
void DriveControls::Brake(int percent) {
    brake = std::clamp(percent, 0, 100) / 100.0f;
}
void DriveControls::Steer(int percent) {
    steer = std::clamp(percent, -100, 100) / 100.0f;
}

void DriveControls::ReleaseAll() {
    throttle = 0.0f;
    brake = 0.0f;
    steer = 0.0f;
}

}  // namespace fd
