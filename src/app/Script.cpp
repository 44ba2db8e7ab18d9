// Script parsing. Everything is checked up front so a typo on line 40 stops the run before line 1 plays.
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace fd {

namespace {

// Reads the whole word or nothing: "1.5x" is refused. from_chars takes no leading plus sign, so
// one is removed first, which also drops the + of a relative time: "+0.5" gives 0.5.
std::optional<double> Number(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars accepts inf and nan, hence the test for a finite value.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// "expected one of A, B, ..." for the declared axes or buttons.
template <class Decls>
std::string Known(const Decls& decls) {
    std::string known = "expected one of ";
    for (std::size_t i = 0; i < decls.size(); ++i) known += std::string(i ? ", " : "") + decls[i].name;
    return known;
}

// Unlike Number() it takes no leading plus sign, and a value outside int is refused, not wrapped:
// "3000000000" gives nothing.
std::optional<int> Integer(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

/// Splits a line into words at spaces and tabs; a word in double quotes may hold spaces (and `#`).
/// Everything from a `#` outside quotes on is a comment. Returns what is wrong, or empty.
std::string Words(std::string_view line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // A quote opens a name only at the start of a word, and there are no escapes. Two
            // quotes with nothing between them give an empty word, which callers must allow for.
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return "a quoted name is not closed";
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                return "a quoted name must be followed by a space";
        } else {
            // The # ends a word even without a space before it: dump A#b gives dump and A.
            const size_t end = line.find_first_of(" \t\r\v\f#", i);
            words.emplace_back(
                line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
    }
    return {};
}

/// The line after its time word, without the comment and the spaces around it.
std::string CommandText(std::string_view line) {
    // Reached only for a line that gave at least two words. A search that finds nothing yields
    // npos, and searching on from npos yields npos again, so the three steps need one test at the
    // end. From "+0.5 click A/B  # go" the result is "click A/B".
    size_t start = line.find_first_not_of(" \t");
    start = line.find_first_of(" \t", start);
    start = line.find_first_not_of(" \t", start);
    if (start == std::string_view::npos) return {};
    size_t end = start;
    for (bool quoted = false; end < line.size(); ++end) {
        if (line[end] == '"') quoted = !quoted;
        if (line[end] == '#' && !quoted) break;
    }
    const size_t last = line.find_last_not_of(" \t\r\v\f", end == 0 ? 0 : end - 1);
    return std::string(line.substr(start, last == std::string_view::npos ? 0 : last + 1 - start));
}

/// Fills `c` from the words after TIME; returns what is wrong, or empty.
std::string ParseCommand(const std::vector<std::string>& w, ScriptCommand& c, const TypeRegistry& types) {
    // w[0] is the time and w[1] the command, so at least two words must be there, and the
    // arguments start at w[2]. The helpers below return an error text, empty when all is well,
    // which the branches pass on.
    const std::string& cmd = w[1];
    const size_t args = w.size() - 2;
    auto count = [&](size_t lo, size_t hi, const char* form) -> std::string {
        if (args < lo || args > hi)
            return cmd + " takes " + form + ", got " + std::to_string(args) + " argument(s)";
        return {};
    };
    auto number = [&](size_t i, float& out) -> std::string {
        const auto v = Number(w[i]);
        if (!v) return "'" + w[i] + "' is not a number";
        // A float holds about 3.4e38 either way; beyond it the value would become an infinity.
        if (std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max()))
            return "'" + w[i] + "' is beyond the range of a number here (at most 3.4e38 either way)";
        out = static_cast<float>(*v);
        return {};
    };
    auto downUp = [&](size_t i, bool& out) -> std::string {
        if (w[i] == "down")
            out = true;
        else if (w[i] == "up")
            out = false;
        else
            return "expected down or up, got '" + w[i] + "'";
        return {};
    };

    // The argument count alone tells the two clicks apart: click 640 360 is a point, while click
    // "Main Menu" has one argument and so a path. Any other count falls to the next branch, whose
    // count check refuses it.
    if (cmd == "click" && args == 2) {
        // Two numbers are a point on the screen; a path never has a space in it.
        c.action = ScriptAction::ClickAt;
        if (auto e = number(2, c.point.x); !e.empty()) return "click X Y: " + e;
        if (auto e = number(3, c.point.y); !e.empty()) return "click X Y: " + e;
        if (c.point.x < 0.0f || c.point.y < 0.0f) return "click X Y: a screen point is never negative";
    } else if (cmd == "click" || cmd == "dump") {
        if (auto e = count(1, 1, cmd == "click" ? "PATH or X Y" : "PATH"); !e.empty()) return e;
        c.action = cmd == "click" ? ScriptAction::Click : ScriptAction::Dump;
        c.path = w[2];
    } else if (cmd == "axis") {
        if (auto e = count(2, 2, "NAME VALUE"); !e.empty()) return e;
        c.action = ScriptAction::Axis;
        const auto axis = AxisFromName(w[2]);
        if (!axis) return "unknown axis '" + w[2] + "' (" + Known(AxisDecls()) + ")";
        c.axis = *axis;
        if (auto e = number(3, c.value); !e.empty()) return e;
        const float limit = Decl(c.axis).scriptLimit;
        // Clamped, not refused: with a limit of 1, a value of 5 is stored as 1 and -5 as -1.
        c.value = std::clamp(c.value, -limit, limit);
    } else if (cmd == "button") {
        if (auto e = count(2, 2, "NAME down|up"); !e.empty()) return e;
        c.action = ScriptAction::Button;
        const auto button = ButtonFromName(w[2]);
        if (!button) return "unknown button '" + w[2] + "' (" + Known(ButtonDecls()) + ")";
        c.button = *button;
        return downUp(3, c.down);
    } else if (cmd == "key") {
        if (auto e = count(2, 2, "KEY down|up"); !e.empty()) return e;
        c.action = ScriptAction::Key;
        const auto key = KeyFromName(w[2]);
        if (!key) return "unknown key name '" + w[2] + "'";
        c.key = *key;
        return downUp(3, c.down);
    } else if (cmd == "place") {
        if (auto e = count(4, 5, "PATH X Y Z [YAW]"); !e.empty()) return e;
        c.action = ScriptAction::Place;
        c.path = w[2];
        // The position is w[3] to w[5] and the yaw w[6]. The yaw stays unset when not given, which
        // keeps it distinct from a yaw of 0.
        for (int i = 0; i < 3; ++i)
            if (auto e = number(3 + static_cast<size_t>(i), c.position[i]); !e.empty()) return e;
        if (args == 5) {
            float yaw = 0.0f;
            if (auto e = number(6, yaw); !e.empty()) return e;
            c.yaw = yaw;
        }
    } else if (cmd == "call") {
        if (auto e = count(2, 3, "PATH Type.Operation [INT]"); !e.empty()) return e;
        c.action = ScriptAction::Call;
        c.path = w[2];
        c.name = w[3];
        // Split at the first dot: Door.Open gives type Door and operation Open, while .Open and
        // Door. are refused.
        const size_t dot = c.name.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == c.name.size())
            return "'" + c.name + "' is not Type.Operation";
        c.typeName = c.name.substr(0, dot);
        const TypeInfoBase* type = types.Find(c.typeName);
        if (!type) return "unknown component type '" + c.typeName + "'";
        // Only the pointer is kept, so the operation found in types must outlive the script's use.
        c.op = type->FindOp(c.name.substr(dot + 1));
        if (!c.op) return c.typeName + " has no operation '" + c.name.substr(dot + 1) + "'";
        if (args == 3) {
            c.arg = Integer(w[4]);
            if (!c.arg) return "'" + w[4] + "' is not a 32-bit integer";
        }
        // The argument must be there exactly when the operation takes one; a mismatch either way
        // is refused now, not when the line plays.
        if (c.op->takesInt && !c.arg) return c.name + " takes an int argument";
        if (!c.op->takesInt && c.arg) return c.name + " takes no argument";
    } else if (cmd == "quit" || cmd == "end") {
        if (auto e = count(0, 0, "no arguments"); !e.empty()) return e;
        c.action = cmd == "quit" ? ScriptAction::Quit : ScriptAction::End;
    } else if (cmd == "step") {
        if (auto e = count(1, 1, "DT (seconds per frame)"); !e.empty()) return e;
        c.action = ScriptAction::Step;
        const auto dt = Number(w[2]);
        if (!dt) return "step: '" + w[2] + "' is not a number";
        if (!(*dt > 0.0) || *dt > 1.0)
            return "step " + w[2] + ": a frame is more than 0 and at most 1 second";
        c.step = *dt;
    } else if (cmd == "screen") {
        if (auto e = count(2, 2, "W H (pixels)"); !e.empty()) return e;
        c.action = ScriptAction::Screen;
        for (int i = 0; i < 2; ++i) {
            // Whole pixels only, so Integer() and not Number(): 1280.5 is refused.
            const auto side = Integer(w[2 + static_cast<size_t>(i)]);
            if (!side || *side < 1 || *side > 16384)
                return "screen: '" + w[2 + static_cast<size_t>(i)] + "' is not a side of 1 to 16384 pixels";
            c.screen[i] = *side;
        }
    } else if (cmd == "pointer") {
        if (args == 0) return "pointer takes down|move|up|cancel and its arguments";
        const std::string& what = w[2];
        // cancel has no ID, so it is finished before the code that reads one.
        if (what == "cancel") {
            if (args != 1) return "pointer cancel takes no arguments";
            c.action = ScriptAction::PointerCancel;
            return {};
        }
        const bool move = what == "move";
        if (what != "down" && what != "up" && !move)
            return "pointer: expected down, move, up or cancel, got '" + what + "'";
        // args counts the word down, move or up too, hence 6 and 4 for five and three values, and
        // the 1 taken off in the message: pointer down 3 100 has args 3 and reports 2.
        if (args != (move ? 6u : 4u))
            return "pointer " + what + " takes " + (move ? "ID X Y DX DY" : "ID X Y") + ", got " +
                   std::to_string(args - 1) + " argument(s)";
        c.action = move             ? ScriptAction::PointerMove
                   : what == "down" ? ScriptAction::PointerDown
                                    : ScriptAction::PointerUp;
        if (w[3] == "mouse") {
            c.pointer = -1;
        } else {
            // Read at the full 64 bits of c.pointer; Integer() would refuse anything beyond an
            // int.
            std::int64_t id = 0;
            const char* end = w[3].data() + w[3].size();
            auto [ptr, ec] = std::from_chars(w[3].data(), end, id);
            if (ec != std::errc() || ptr != end)
                return "pointer " + what + ": '" + w[3] + "' is not a pointer (mouse, or a finger's number)";
            c.pointer = id;
        }
        // No sign test here, unlike click X Y: a pointer's point may be negative.
        if (auto e = number(4, c.point.x); !e.empty()) return "pointer " + what + ": " + e;
        if (auto e = number(5, c.point.y); !e.empty()) return "pointer " + what + ": " + e;
        if (move) {
            if (auto e = number(6, c.delta.x); !e.empty()) return "pointer move: " + e;
            if (auto e = number(7, c.delta.y); !e.empty()) return "pointer move: " + e;
        }
    } else {
        return "unknown command '" + cmd +
               "' (click, axis, button, key, place, call, dump, quit, step, screen, pointer, end)";
    }
    return {};
}

}  // namespace

// click and pointer each stand for several actions, so the word alone does not tell the action.
// The switch has no default, which lets the compiler warn when a new action is not handled.
const char* CommandName(ScriptAction a) {
    switch (a) {
        case ScriptAction::Click:
        case ScriptAction::ClickAt:
            return "click";
        case ScriptAction::Axis:
            return "axis";
        case ScriptAction::Button:
            return "button";
        case ScriptAction::Key:
            return "key";
        case ScriptAction::Place:
            return "place";
        case ScriptAction::Call:
            return "call";
        case ScriptAction::Dump:
            return "dump";
        case ScriptAction::Quit:
            return "quit";
        case ScriptAction::Step:
            return "step";
        case ScriptAction::Screen:
            return "screen";
        case ScriptAction::PointerDown:
        case ScriptAction::PointerMove:
        case ScriptAction::PointerUp:
        case ScriptAction::PointerCancel:
            return "pointer";
        case ScriptAction::End:
            return "end";
    }
    return "?";
}

// Goes line by line and stops at the first error, so the caller gets a complete script or none.
// previous carries the time from command to command: a relative time is added to it, and no
// command is stored with an earlier one. Text with no commands gives an empty script, not an
// error.
Result<Script> ParseScript(std::string_view text, std::string fileName, const TypeRegistry& types) {
    Script script;
    script.file = std::move(fileName);
    double previous = 0.0;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline; start then moves past the end of the text and the
        // loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the number matches the line in the file.
        ++lineNumber;
        auto fail = [&](const std::string& what) {
            return Fail(script.file + ":" + std::to_string(lineNumber) + ": " + what);
        };
        std::vector<std::string> w;
        if (auto e = Words(line, w); !e.empty()) return fail(e);
        if (w.empty()) continue;
        if (w.size() < 2) return fail("expected TIME COMMAND, got only '" + w[0] + "'");

        ScriptCommand c;
        c.line = lineNumber;
        // The first word may be an empty pair of quotes, so that is tested before front() is read.
        // With previous at 2.0, +0.5 means 2.5, while a plain 0.5 is too early.
        const bool relative = !w[0].empty() && w[0].front() == '+';
        const auto t = Number(w[0]);
        if (!t) return fail("'" + w[0] + "' is not a time (seconds, or +seconds after the previous line)");
        // Holds for relative times too: Number() reads +-1 as -1.
        if (*t < 0.0) return fail("time " + w[0] + " is negative");
        c.time = relative ? previous + *t : *t;
        // The sum is tested, not the written word, so a chain of relative times cannot creep past
        // the limit.
        if (!(c.time <= cMaxScriptSeconds))
            return fail("time " + w[0] + " is beyond the latest time a script may use (" +
                        std::to_string(static_cast<long long>(cMaxScriptSeconds)) + " seconds from launch)");
        if (c.time + Time::cEpsilon < previous)
            return fail("time " + w[0] + " is before the previous line's time " + std::to_string(previous));
        // A hair earlier than the line before (decimal rounding of hand-written times) plays with it.
        c.time = std::max(c.time, previous);
        if (auto e = ParseCommand(w, c, types); !e.empty()) return fail(e);
        c.text = CommandText(line);
        // This is the adjusted time, so small backward steps within the tolerance cannot add up.
        previous = c.time;
        script.commands.push_back(std::move(c));
    }
    return script;
}

Result<Script> LoadScript(const std::filesystem::path& file, const TypeRegistry& types) {
    // The kind first: opening a FIFO would wait for a writer.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        // The link itself is looked at, so a dangling symlink counts as present and gets the
        // longer message.
        const bool present = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
        return Fail("cannot read script " + file.string() + (present ? " (not a regular file)" : ""));
    }
    // Binary keeps the bytes as they are; Words() treats the carriage return of a CRLF line as a
    // space.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot read script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), file.string(), types);
}

}  // namespace fd
