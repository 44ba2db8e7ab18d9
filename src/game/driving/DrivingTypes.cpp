// Driving and outdoor activities.
#include "game/driving/DrivingTypes.h"

#include "engine/core/Reflection.h"
#include "game/driving/Carrigger.h"
#include "game/driving/DropPassanger.h"
#include "game/driving/Foo2BallScrip2.h"
#include "game/driving/PassangerWalk.h"
#include "game/driving/PassengersPick.h"
#include "game/driving/Patrol.h"
#include "game/driving/RaceKids.h"
#include "game/driving/RayCastParking.h"
#include "game/driving/TriggerScript.h"
#include "game/driving/VehiclePlayer.h"

namespace fd {

// Hands the registry the ten driving and outdoor component types, one call each, and keeps no
// state of its own. Each type is named as a template argument, so a new component needs both its
// header included above and its own line here.
void RegisterDrivingTypes(TypeRegistry& r) {
    r.Register<TriggerScript>();
    r.Register<RayCastParking>();
    r.Register<Carrigger>();
    r.Register<VehiclePlayer>();
    r.Register<Foo2BallScrip2>();
    r.Register<RaceKids>();
    r.Register<Patrol>();
    r.Register<PassengersPick>();
    r.Register<PassangerWalk>();
    r.Register<DropPassanger>();
}

}  // namespace fd
