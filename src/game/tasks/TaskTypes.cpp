// Household tasks: checkpoints, chore triggers, fades and timed activations.
#include "game/tasks/TaskTypes.h"

#include "engine/core/Reflection.h"
#include "engine/core/Statics.h"
#include "game/tasks/DirectionCheckpoint.h"

namespace fd {

void RegisterTaskTypes(TypeRegistry& r) {
    r.Register<DirectionCheckpoint>();
}

}  // namespace fd
