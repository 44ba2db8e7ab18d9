// Driving and outdoor activities.
#include "game/driving/DrivingTypes.h"

#include "engine/core/Reflection.h"
#include "engine/core/Statics.h"
#include "game/driving/RayCastParking.h"
#include "game/driving/TriggerScript.h"

namespace fd {

void RegisterDrivingTypes(TypeRegistry& r) {
    r.Register<TriggerScript>();
    r.Register<RayCastParking>();
}

}  // namespace fd
