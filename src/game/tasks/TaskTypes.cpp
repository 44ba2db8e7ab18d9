// Household tasks: checkpoints, chore triggers, fades and timed activations.
#include "game/tasks/TaskTypes.h"

#include "engine/core/Reflection.h"
#include "engine/core/Statics.h"

namespace fd {

void RegisterTaskTypes(TypeRegistry& r) {
    (void)r;  // this subsystem has no component types yet
}

}  // namespace fd
