// Household tasks: checkpoints, chore triggers, fades and timed activations.
#include "game/tasks/TaskTypes.h"

#include "engine/core/Reflection.h"
#include "game/tasks/BusTrigger.h"
#include "game/tasks/CloseMachineDoor.h"
#include "game/tasks/DirectionCheckpoint.h"
#include "game/tasks/DoorSwing.h"
#include "game/tasks/EnemyFirst.h"
#include "game/tasks/EnterMarket.h"
#include "game/tasks/OnObjectTime.h"
#include "game/tasks/OnOffEnv.h"
#include "game/tasks/PickCheckPoint.h"
#include "game/tasks/PlayerController.h"
#include "game/tasks/PlayerSitSuccess.h"
#include "game/tasks/ShowWhenGone.h"
#include "game/tasks/WaterCollide.h"

namespace fd {

// Adds the component classes of this subsystem to the registry passed in, one call per class, and
// keeps no state of its own. A new class needs both its header included above and a line here. The
// function's own header only forward-declares TypeRegistry, so the reflection header is included
// here for the full definition that the calls need.
void RegisterTaskTypes(TypeRegistry& r) {
    r.Register<DirectionCheckpoint>();
    r.Register<PickCheckPoint>();
    r.Register<CloseMachineDoor>();
    r.Register<WaterCollide>();
    r.Register<PlayerController>();
    r.Register<PlayerSitSuccess>();
    r.Register<EnterMarket>();
    r.Register<BusTrigger>();
    r.Register<OnOffEnv>();
    r.Register<DoorSwing>();
    r.Register<ShowWhenGone>();
    r.Register<OnObjectTime>();
    r.Register<EnemyFirst>();
}

}  // namespace fd
