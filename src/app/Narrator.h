// --narrate: trace events told as plain sentences for a person watching a headless run.
#pragma once

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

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
    std::ostream* mOut;
};

}  // namespace fd
