// One run of the familyday program inside the test process, with its trace read back: the run the
// program tests share, so each test file says only which scene, script and flags it runs.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace fd::test {

/// The lines of a trace, one JSON event each.
std::vector<nlohmann::json> ParseTrace(const std::string& text);

/// Whether `event` has every field of `fields` with the same value.
bool HasFields(const nlohmann::json& event, const nlohmann::json& fields);

/// A dumped position ([x, y, z]) on the ground: its x and z.
inline glm::vec2 Ground(const nlohmann::json& pos) {
    return {pos[0].get<float>(), pos[2].get<float>()};
}

struct TracedRun {
    std::ostringstream out, err;
    int exitCode = -1;
    /// What the program printed on its output, as trace events (runs given "--trace -").
    std::vector<nlohmann::json> trace;

    /// Runs familyday with `args` in `env`, whose output and errors this run keeps.
    int Go(const std::vector<std::string>& args, RunEnvironment env = {});

    /// The index of the first event at or after `from` with these fields, or -1.
    int Find(const nlohmann::json& fields, std::size_t from = 0) const;
    /// Every event with these fields, in order.
    std::vector<nlohmann::json> All(const nlohmann::json& fields) const;
    /// The messages of the run's error lines.
    std::vector<std::string> Errors() const;
    bool Logged(const std::string& msg) const;
    /// The last value stored under `key`, or null.
    nlohmann::json LastStored(const std::string& key) const;
};

/// The flags of a headless run of `scene` driven by `script` from the content's scripts folder, with
/// the trace lines of `filter` on the output and the store in `dataDir`.
std::vector<std::string> ScriptedRunArgs(const std::string& scene, const std::string& script,
                                         const std::string& filter, const std::filesystem::path& dataDir);

/// The steps of a trace as the golden files keep them (trigger, active, destroy and store lines)
/// without their times, so retiming a level does not show and changing its chain does.
std::string GoldenSteps(const std::vector<nlohmann::json>& trace);

/// Compares `actual` with the golden file at `golden`; with FD_UPDATE_GOLDEN set in the environment it
/// writes the file instead, to be looked at and committed.
void ExpectGolden(const std::filesystem::path& golden, const std::string& actual);

}  // namespace fd::test
