// Scripts for the headless runner: timed player actions read whole before the game starts.
//
// One command a line, `TIME COMMAND ARGS`; TIME is seconds from launch, or `+DT` after the previous
// line's time; `#` starts a comment. A name or path that holds spaces is written in double quotes
// (`axis "Mouse X" 1`). Commands:
//   click PATH | click X Y | axis NAME VALUE | button NAME down|up | key KEY down|up | place PATH X Y Z [YAW]
//   call PATH Type.Operation [INT] | dump PATH | quit
// and the lines a session recording adds (SessionRecorder):
//   step DT | screen W H | pointer down|up ID X Y | pointer move ID X Y DX DY | pointer cancel | end
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/input/Input.h"

namespace fd {

struct OpInfo;
class TypeRegistry;

enum class ScriptAction {
    Click,
    ClickAt,
    Axis,
    Button,
    Key,
    Place,
    Call,
    Dump,
    Quit,
    /// The frames from this line's time on advance by `step` seconds each (the runner's --dt no
    /// longer applies): a recording's frame lengths.
    Step,
    /// From this line on, screen points are read against a screen of `screen` pixels (the window's
    /// size when it was recorded), in place of --window.
    Screen,
    /// A pointer pressed, moved, lifted at `point` (with `delta`, the move since the last), or every
    /// pointer let go; routed as the window routes the mouse and fingers.
    PointerDown,
    PointerMove,
    PointerUp,
    PointerCancel,
    /// The run ends with the frame this line is due in, as the recorded session did; unlike `quit`
    /// nothing is traced.
    End,
};

/// One parsed line. Only the fields of its action are meaningful.
struct ScriptCommand {
    double time = 0.0;  ///< seconds from launch, never less than the previous command's
    ScriptAction action = ScriptAction::Quit;
    int line = 0;      ///< 1-based line in the file
    std::string path;  ///< click, place, call, dump: object path or unique name
    std::string name;  ///< "Type.Operation" for call
    InputAxis axis = InputAxis::Horizontal;
    InputButton button = InputButton::Jump;
    float value = 0.0f;  ///< axis value, clamped to the axis's scriptLimit either way
    bool down = false;   ///< button and key
    Key key = Key::Escape;
    glm::vec3 position{0.0f};
    glm::vec2 point{0.0f};       ///< click X Y, pointer: screen pixels from the top-left corner, y down
    glm::vec2 delta{0.0f};       ///< pointer move: pixels moved since the pointer's last line
    std::int64_t pointer = -1;   ///< pointer: -1 (written `mouse`) for the mouse, else a finger's id
    double step = 0.0;           ///< step: seconds per frame, > 0 and at most 1
    glm::ivec2 screen{0};        ///< screen: width and height in pixels, 1..16384 each
    std::optional<float> yaw;    ///< place: world yaw in degrees
    std::optional<int> arg;      ///< call: the int argument
    const OpInfo* op = nullptr;  ///< call: the reflected operation, looked up when parsed
    std::string typeName;        ///< call: the component type
    std::string text;            ///< the line after its time, as written (comments and ends trimmed)
};

/// The command's word as a script writes it ("click" for both forms of click).
const char* CommandName(ScriptAction action);

struct Script {
    std::string file;  ///< the name used in messages
    std::vector<ScriptCommand> commands;
    /// "file:line" for messages about a command.
    std::string Where(const ScriptCommand& c) const { return file + ":" + std::to_string(c.line); }
};

/// The latest time a script line may have, in seconds from launch (about 31 years).
inline constexpr double cMaxScriptSeconds = 1e9;

/// Parses a whole script, or fails with "file:line: what is wrong". An axis or button that is no
/// declared input action is a parse error. `call` operations are looked up in `types` (the table the
/// world that plays the script is given); an unknown type or operation or a wrong argument count is a
/// parse error.
Result<Script> ParseScript(std::string_view text, std::string fileName, const TypeRegistry& types);
/// Reads and parses a script file; a file that cannot be read is an error naming it.
Result<Script> LoadScript(const std::filesystem::path& file, const TypeRegistry& types);

}  // namespace fd
