// Pedals and wheel on screen plus the engine's named axes, combined into one drive request.
#include "packages/vehicle/DriveControls.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace fd {

void DriveControls::Describe(TypeInfo<DriveControls>& t) {
    t.Field("throttle", &DriveControls::throttle)
        .Field("brake", &DriveControls::brake)
        .Field("steer", &DriveControls::steer)
        .Field("throttleAxis", &DriveControls::throttleAxis)
        .Field("steerAxis", &DriveControls::steerAxis)
        .Field("brakeButton", &DriveControls::brakeButton);
    t.Op("Throttle", &DriveControls::Throttle)
        .Op("Brake", &DriveControls::Brake)
        .Op("Steer", &DriveControls::Steer)
        .Op("ReleaseAll", &DriveControls::ReleaseAll);
}

bool DriveControls::Showing() const {
    if (!IsActiveAndEnabled()) return false;
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas == nullptr || canvas->IsEnabled();
}

DriveInput DriveControls::Read() const {
    if (!Showing()) return {};
    const Input& in = GetWorld().GetInput();
    DriveInput d;
    d.throttle = std::clamp(throttle + in.GetAxis(throttleAxis), -1.0f, 1.0f);
    d.steer = std::clamp(steer + in.GetAxis(steerAxis), -1.0f, 1.0f);
    d.brake = std::clamp(std::max(brake, in.GetButton(brakeButton) ? 1.0f : 0.0f), 0.0f, 1.0f);
    return d;
}

void DriveControls::Throttle(int percent) {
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
