// Trace output: JSON Lines with t and f first so a person can scan them.
#include "engine/core/Trace.h"

#include <cmath>

namespace fd {

void Trace::Emit(std::string_view kind, nlohmann::json fields) {
    if (!Wants(kind)) return;
    nlohmann::json event = nlohmann::json::object();
    // Times are rounded to the microsecond so traces compare equal across builds.
    event["t"] = std::round(mTime * 1e6) / 1e6;
    event["f"] = mFrame;
    event["kind"] = kind;
    for (auto& [key, value] : fields.items()) event[key] = std::move(value);
    if (mOut) *mOut << event.dump() << '\n';
    for (auto& listener : mListeners) listener(event);
    if (mKeep) mEvents.push_back(std::move(event));
}

std::vector<nlohmann::json> Trace::Of(std::string_view kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : mEvents)
        if (e["kind"] == kind) out.push_back(e);
    return out;
}

}  // namespace fd
