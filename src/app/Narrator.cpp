// One sentence per trace kind, in a table so a new kind is one line here.
#include "app/Narrator.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace fd {

namespace {

using json = nlohmann::json;

// A missing key gives "?", so a sentence can still be told from an incomplete event. Strings come
// back without their JSON quotes; other values come back as JSON text, so true reads as true and 3
// as 3.
std::string Str(const json& e, const char* key) {
    if (!e.contains(key)) return "?";
    const json& v = e[key];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

/// Numbers as a person writes them: 1, 0.5, 1500.
std::string Num(const json& v) {
    // Integers skip the %g below, which keeps six significant digits and would turn 1234567 into
    // 1.23457e+06.
    if (v.is_number_integer()) return v.dump();
    if (!v.is_number()) return v.is_string() ? v.get<std::string>() : v.dump();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v.get<double>());
    return buf;
}

// Unlike Str, a fraction goes through Num here, so it is shortened to six significant digits.
std::string NumOf(const json& e, const char* key) {
    return e.contains(key) ? Num(e[key]) : "?";
}

// A missing or non-boolean field counts as false, so an "active" event without `on` is told as
// hidden.
bool Flag(const json& e, const char* key) {
    return e.contains(key) && e[key].is_boolean() && e[key].get<bool>();
}

// Leaves out the time stamp, `f` and the kind. When nothing else remains the result is an empty
// string, not "{}", which lets Sentence drop its colon.
std::string Rest(const json& e) {
    json rest = json::object();
    for (auto& [k, v] : e.items())
        if (k != "t" && k != "f" && k != "kind") rest[k] = v;
    return rest.empty() ? std::string() : rest.dump();
}

/// The last part of an object path: "Canvas/InfoBox/InfoText" -> "InfoText".
std::string LeafName(const std::string& path) {
    // A path without a slash is its own leaf; one that ends in a slash gives an empty name.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// [1, 0.5, 0] becomes "(1, 0.5, 0)", and an empty array "()". Anything that is not an array,
// including the null that Field gives for a missing key, becomes "?".
std::string Vec(const json& v) {
    if (!v.is_array()) return "?";
    std::string s = "(";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Num(v[i]);
    return s + ")";
}

// The key is tested first because reading a missing key from a const json object is undefined.
json Field(const json& e, const char* key) {
    return e.contains(key) ? e[key] : json();
}

using Teller = std::function<std::string(const json&)>;

// Built on the first call and shared by all narrators. The tellers see one event and keep nothing
// between calls; a sentence that depends on earlier events belongs in Story.
const std::map<std::string, Teller, std::less<>>& Tellers() {
    static const std::map<std::string, Teller, std::less<>> table = {
        {"log",
         [](const json& e) {
             const std::string level = Str(e, "level");
             // A level other than error or warning, or none at all, is told as a plain log line.
             const char* prefix = level == "error" ? "Error: " : level == "warning" ? "Warning: " : "Log: ";
             return prefix + Str(e, "msg");
         }},
        {"scene", [](const json& e) { return "Scene " + Str(e, "name") + " loaded"; }},
        {"active",
         [](const json& e) { return Str(e, "obj") + (Flag(e, "on") ? " is shown" : " is hidden"); }},
        {"enabled",
         [](const json& e) {
             return Str(e, "obj") + " " + Str(e, "comp") + (Flag(e, "on") ? " enabled" : " disabled");
         }},
        {"text",
         [](const json& e) {
             // The game's task panel: its text is the level's task.
             if (LeafName(Str(e, "obj")) == "InfoText") return "Level task: " + Str(e, "text");
             return Str(e, "obj") + " reads: \"" + Str(e, "text") + "\"";
         }},
        {"sprite", [](const json& e) { return Str(e, "obj") + " shows " + Str(e, "sprite"); }},
        {"fill",
         [](const json& e) {
             // A missing or non-numeric fill is told as 0%. Otherwise the fraction is rounded to
             // the nearest whole percent: 0.756 gives 75.6 and is told as 76%.
             const double fill = e.contains("fill") && e["fill"].is_number() ? e["fill"].get<double>() : 0.0;
             return Str(e, "obj") + " filled to " +
                    std::to_string(static_cast<int>(std::lround(fill * 100))) + "%";
         }},
        {"share",
         [](const json& e) { return "Share sheet asked for: " + Str(e, "action") + ", " + Str(e, "type"); }},
        {"store",
         [](const json& e) {
             // The presence of `op` decides this, whatever its value, before any key is looked at.
             if (e.contains("op")) return std::string("Store: everything deleted");
             if (Str(e, "key") == "Level") return "Store: Level now " + NumOf(e, "value");
             return "Store: " + Str(e, "key") + " = " + NumOf(e, "value");
         }},
        {"url", [](const json& e) { return "Opens link " + (e.contains("url") ? Str(e, "url") : Rest(e)); }},
        {"audio",
         [](const json& e) {
             return "Sound " + Str(e, "clip") + " on " + Str(e, "obj") + " at volume " + NumOf(e, "volume");
         }},
        {"anim",
         [](const json& e) {
             // `play` wins when present; otherwise the event is read as a parameter change, and
             // Str writes a boolean value as true or false.
             if (e.contains("play")) return Str(e, "obj") + " plays animation " + Str(e, "play");
             return Str(e, "obj") + " animation " + Str(e, "bool") + " = " + Str(e, "value");
         }},
        {"ad", [](const json& e) { return "Ad " + Str(e, "source") + ": " + Str(e, "op"); }},
        {"timescale", [](const json& e) { return "Time scale set to " + NumOf(e, "value"); }},
        {"destroy", [](const json& e) { return Str(e, "obj") + " removed"; }},
        {"click",
         [](const json& e) {
             return (Flag(e, "accepted") ? "Clicked " : "Click refused by ") + Str(e, "obj");
         }},
        {"trigger",
         [](const json& e) {
             // Any phase but "exit", even a missing one, is told as touching.
             return Str(e, "obj") + (Str(e, "phase") == "exit" ? " no longer touches " : " touches ") +
                    Str(e, "other");
         }},
        {"dump",
         [](const json& e) {
             return Str(e, "obj") + (Flag(e, "active") ? " (shown)" : " (hidden)") + " at " +
                    Vec(Field(e, "pos")) + ", rotation " + Vec(Field(e, "rot"));
         }},
        {"quit", [](const json&) { return std::string("Quit"); }},
    };
    return table;
}

}  // namespace

std::string Narrator::Sentence(const json& event) {
    // An event without a kind becomes "?", which has no teller and so falls through to the generic
    // form below.
    const std::string kind = event.contains("kind") ? Str(event, "kind") : "?";
    const auto& table = Tellers();
    if (auto it = table.find(kind); it != table.end()) return it->second(event);
    // An unlisted kind "foo" with the field n = 1 is told as foo: {"n":1}, and with no fields as
    // just foo.
    const std::string rest = Rest(event);
    return kind + (rest.empty() ? "" : ": " + rest);
}

namespace {
/// The number after `prefix` in `text` ("Levels/Level12" with "Levels/Level" gives 12), or -1.
int NumberAfter(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can only match at the start of the text. The prefix
    // alone, with no digits after it, is not a number.
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size()) return -1;
    int n = 0;
    for (size_t i = prefix.size(); i < text.size(); ++i) {
        // One non-digit refuses the whole text, so "Levels/Level12/Door" gives -1 and a level's
        // children are not taken for its root. The bound is tested before each new digit, so n
        // never exceeds 1000009 and cannot overflow an int.
        if (text[i] < '0' || text[i] > '9' || n > 100000) return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}
}  // namespace

// Events must arrive in trace order, since a later one is told with the number an earlier one left
// behind. An event that only records a number returns empty and is still told by Sentence.
std::string Narrator::Story(const json& e) const {
    const std::string kind = Str(e, "kind");
    if (kind == "active" && Flag(e, "on")) {
        if (int n = NumberAfter(Str(e, "obj"), "Levels/Level"); n >= 0) mLevel = n;
    } else if (kind == "text" && LeafName(Str(e, "obj")) == "InfoText" && mLevel >= 0) {
        // Until a level root has been switched on mLevel is -1, and the text gets the "Level
        // task:" wording from Sentence instead.
        return "Level " + std::to_string(mLevel) + " starts: " + Str(e, "text");
    } else if (kind == "log") {
        if (int n = NumberAfter(Str(e, "msg"), "After Success"); n >= 0) mCompletedLevel = n;
    } else if (kind == "store" && Str(e, "key") == "TotalScore" && mCompletedLevel >= 0) {
        // The number comes from an earlier log message: after "After Success3", a store of
        // TotalScore with value 150 reads "Level 3 complete, score 150".
        return "Level " + std::to_string(mCompletedLevel) + " complete, score " + NumOf(e, "value");
    }
    return {};
}

void Narrator::operator()(const json& event) const {
    char stamp[32];
    // An event without a numeric time is stamped 0.00s.
    const double t = event.contains("t") && event["t"].is_number() ? event["t"].get<double>() : 0.0;
    std::snprintf(stamp, sizeof stamp, "%.2fs  ", t);
    // Story has to see every event, because it also updates the remembered levels; Sentence is
    // asked only when it returns nothing.
    const std::string story = Story(event);
    *mOut << stamp << (story.empty() ? Sentence(event) : story) << '\n';
}

}  // namespace fd
