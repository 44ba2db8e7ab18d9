// Household tasks: checkpoints, chore triggers, fades and timed activations: registers this subsystem's
// component types.
#pragma once

namespace fd {
class TypeRegistry;
void RegisterTaskTypes(TypeRegistry& r);
}  // namespace fd
