// --narrate: trace events told as plain sentences for a person watching a headless run.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace fd {

/// A trace listener that writes one line per event: "12.50s  Clicked Canvas/InfoBox/OKButton".
class Narrator {
public:
    explicit Narrator(std::ostream& out) : mOut(&out) {}
    /// Writes the event's line (also usable as a Trace listener).
    void operator()(const nlohmann::json& event) const;
    /// The sentence for one event, without the time stamp. Kinds with no sentence of their own are
    /// told as "kind: fields" so nothing is left out.
    static std::string Sentence(const nlohmann::json& event);

private:
    /// The game's story told over several events: which level started, with its task, and which
    /// one was completed, with the new total score. Empty when the event adds nothing to it.
    std::string Story(const nlohmann::json& event) const;

    std::ostream* mOut;
    mutable int mLevel = -1;           // the level root switched on last
    mutable int mCompletedLevel = -1;  // the level whose success panel opened last
};

}  // namespace fd
