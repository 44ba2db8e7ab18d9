// FD_ASSERT: for what must never happen whatever the input (a broken invariant of the engine's own
// bookkeeping), as opposed to bad input, which gets a Result with a message, and faults in game
// callbacks, which throw and are caught at the callback boundary.
#pragma once

namespace fd {

/// Writes "file:line: invariant broken: <condition> (<what>)" to stderr and aborts. For FD_ASSERT.
[[noreturn]] void AssertFailed(const char* condition, const char* what, const char* file, int line);

}  // namespace fd

/// Checks `condition` in every build; when it is false the program stops at once with a line naming
/// the place, the condition and `what` (a text saying which invariant). Never for input errors.
#define FD_ASSERT(condition, what) \
    ((condition) ? static_cast<void>(0) : ::fd::AssertFailed(#condition, what, __FILE__, __LINE__))
