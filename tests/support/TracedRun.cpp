// The program run the app tests share, and golden-file comparison.
#include "support/TracedRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/TempDir.h"

namespace fd::test {

using json = nlohmann::json;

std::vector<json> ParseTrace(const std::string& text) {
    std::vector<json> events;
    std::istringstream lines(text);
    // The newline ending the last line adds no extra event, but a blank or non-JSON line makes
    // parse throw.
    for (std::string line; std::getline(lines, line);) events.push_back(json::parse(line));
    return events;
}

bool HasFields(const json& event, const json& fields) {
    // A subset match: {"kind":"log"} matches a log event whatever else it holds, and empty fields
    // match every event. contains goes first because operator[] on a const object requires the key
    // to exist.
    for (const auto& [key, value] : fields.items())
        if (!event.contains(key) || event[key] != value) return false;
    return true;
}

int TracedRun::Go(const std::vector<std::string>& args, RunEnvironment env) {
    // env is a copy, so redirecting it leaves the caller's environment as it was.
    env.out = &out;
    env.err = &err;
    exitCode = RunFamilyday(args, env);
    // Parses all the text gathered in out, which is not emptied between calls. exitCode is already
    // set should parsing throw.
    trace = ParseTrace(out.str());
    return exitCode;
}

int TracedRun::Find(const json& fields, std::size_t from) const {
    // To walk through repeated matches, pass the previous index plus one; a from past the end
    // gives -1.
    for (std::size_t i = from; i < trace.size(); ++i)
        if (HasFields(trace[i], fields)) return static_cast<int>(i);
    return -1;
}

std::vector<json> TracedRun::All(const json& fields) const {
    std::vector<json> found;
    for (const json& e : trace)
        if (HasFields(e, fields)) found.push_back(e);
    return found;
}

std::vector<std::string> TracedRun::Errors() const {
    std::vector<std::string> errors;
    // Converting to std::string throws when msg is not a JSON string.
    for (const json& e : All({{"kind", "log"}, {"level", "error"}})) errors.push_back(e["msg"]);
    return errors;
}

bool TracedRun::Logged(const std::string& msg) const {
    return Find({{"kind", "log"}, {"msg", msg}}) >= 0;
}

json TracedRun::LastStored(const std::string& key) const {
    json value;
    // Each match overwrites the one before, so the latest wins. A stored null looks the same as no
    // store at all.
    for (const json& e : All({{"kind", "store"}, {"key", key}})) value = e["value"];
    return value;
}

std::vector<std::string> ScriptedRunArgs(const std::string& scene, const std::string& script,
                                         const std::string& filter, const std::filesystem::path& dataDir) {
    return {"--headless",
            "--scene",
            scene,
            "--script",
            std::string(FD_CONTENT_DIR) + "/scripts/" + script,
            "--trace",
            "-",
            "--trace-filter",
            filter,
            "--data-dir",
            dataDir.string()};
}

std::string GoldenSteps(const std::vector<json>& trace) {
    std::string steps;
    // Takes each event by value, since the erasures below must not touch the caller's trace.
    for (json e : trace) {
        const std::string kind = e["kind"];
        if (kind != "trigger" && kind != "active" && kind != "destroy" && kind != "store") continue;
        e.erase("t");
        e.erase("f");
        // dump writes an object's keys in sorted order, so the order in which the program wrote
        // them does not matter: {"t":2,"kind":"destroy","f":120} becomes {"kind":"destroy"}.
        steps += e.dump() + "\n";
    }
    return steps;
}

void ExpectGolden(const std::filesystem::path& golden, const std::string& actual) {
    // Any value counts, even an empty one, and nothing is compared in this mode.
    if (std::getenv("FD_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(golden.parent_path());
        WriteFile(golden, actual);
        return;
    }
    // A failed ASSERT_TRUE returns from this function only; the calling test carries on.
    ASSERT_TRUE(std::filesystem::exists(golden))
        << "no golden file " << golden << "; run with FD_UPDATE_GOLDEN=1 to write it";
    EXPECT_EQ(actual, ReadFile(golden)) << "differs from " << golden;
}

}  // namespace fd::test
