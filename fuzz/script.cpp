// Any bytes as a script file. A script either parses whole, with times that never go back and every
// number finite and in its range, or is refused with "file:line: ..." and plays nothing.
#include "app/Script.h"
#include "engine/input/InputAction.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/Reflection.h"
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fd::fuzz::Check;
    // The view carries its length because the fuzzer's bytes have no terminating zero and may
    // contain zeros.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fd::Result<fd::Script> r = fd::ParseScript(text, "fuzz.script", fd::GameTypes());
    if (!r) {
        Check(r.Error().rfind("fuzz.script:", 0) == 0, "a refusal without its place: " + r.Error());
        return 0;
    }
    // Starting at zero also rejects a negative first time. Equal times are allowed: 1.0, 1.0, 2.0
    // passes, while 1.0, 0.5 stops at the second command.
    double previous = 0.0;
    for (const fd::ScriptCommand& c : r->commands) {
        Check(std::isfinite(c.time) && c.time >= previous, "a time that is not finite or goes back");
        Check(c.time <= fd::cMaxScriptSeconds, "a time beyond the script limit");
        previous = c.time;
        Check(c.line >= 1, "a command without its line");
        switch (c.action) {
            case fd::ScriptAction::Axis:
                // The limit is looked up per axis and applies to both directions. The finite test
                // comes first for clarity of intent: NaN would fail either way.
                Check(std::isfinite(c.value) && std::fabs(c.value) <= fd::Decl(c.axis).scriptLimit,
                      "an axis value out of range");
                break;
            case fd::ScriptAction::Place:
                for (int i = 0; i < 3; ++i)
                    Check(std::isfinite(c.position[i]), "a position that is not finite");
                // The yaw is optional, so it is read only when present.
                if (c.yaw) Check(std::isfinite(*c.yaw), "a yaw that is not finite");
                break;
            case fd::ScriptAction::Call:
                // This must precede the next check, which dereferences the operation.
                Check(c.op != nullptr, "a call without its operation");
                // The equality works both ways: a missing argument fails, and so does one given to
                // an operation that takes none.
                Check(c.op->takesInt == c.arg.has_value(),
                      "a call whose argument does not match its operation");
                break;
            // Other actions have only their time and line checked.
            default:
                break;
        }
    }
    return 0;
}
