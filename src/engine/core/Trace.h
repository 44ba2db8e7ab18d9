// The trace: one JSON line per observable effect, stamped with game time and frame number.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fd {

/// Collects trace events. Kinds are filtered before anything is built: call Wants(kind) first.
/// Events go to an optional stream (JSON Lines), to listeners (narration), and optionally into memory.
class Trace {
public:
    /// Keep only these kinds (empty = all).
    void SetFilter(std::set<std::string> kinds) { mFilter = std::move(kinds); }
    void SetStream(std::ostream* out) { mOut = out; }
    void SetKeepInMemory(bool keep) { mKeep = keep; }
    void AddListener(std::function<void(const nlohmann::json&)> listener) {
        mListeners.push_back(std::move(listener));
    }
    /// Stamps for every event; set by the world each frame.
    void SetClock(double time, std::uint64_t frame) {
        mTime = time;
        mFrame = frame;
    }

    bool Wants(std::string_view kind) const {
        if (!mOut && !mKeep && mListeners.empty()) return false;
        return mFilter.empty() || mFilter.count(std::string(kind)) > 0;
    }
    /// Adds "t", "f" and "kind" to `fields` and emits it.
    void Emit(std::string_view kind, nlohmann::json fields);

    const std::vector<nlohmann::json>& Events() const { return mEvents; }
    /// Events of one kind, in order (tests).
    std::vector<nlohmann::json> Of(std::string_view kind) const;
    void Clear() { mEvents.clear(); }

private:
    std::set<std::string> mFilter;
    std::ostream* mOut = nullptr;
    bool mKeep = false;
    std::vector<std::function<void(const nlohmann::json&)>> mListeners;
    std::vector<nlohmann::json> mEvents;
    double mTime = 0.0;
    std::uint64_t mFrame = 0;
};

}  // namespace fd
