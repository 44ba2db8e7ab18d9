// The stand-in packages' scene-file types.
#include "packages/PackageTypes.h"

#include "engine/core/Reflection.h"
#include "packages/minimap/MinimapController.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchJoystick.h"
#include "packages/touch/TouchPad.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarWheels.h"
#include "packages/vehicle/ChaseCamera.h"
#include "packages/vehicle/DriveControls.h"

namespace fd {

// Adds the vehicle, minimap and touch component classes to the caller's registry, one call each.
// Register is a template over the class, so each header above must stay included for its full
// definition to be visible here.
void RegisterPackageTypes(TypeRegistry& r) {
    r.Register<CarController>();
    r.Register<CarWheels>();
    r.Register<ChaseCamera>();
    r.Register<DriveControls>();
    r.Register<MinimapController>();
    r.Register<TouchJoystick>();
    r.Register<TouchPad>();
    r.Register<TouchButton>();
}

}  // namespace fd
