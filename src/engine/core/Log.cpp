// Keeps every line; the lines a test asserts on are the game's own debug texts.
#include "engine/core/Log.h"

#include <iostream>

#include "engine/core/Trace.h"

namespace fd {

// Stores each line first, then passes it to stderr and the trace when those are on, while the
// queries scan the stored lines from the start.
const char* ToString(LogLevel level) {
    return NameOf(level, "info");
}

void Log::Write(LogLevel level, std::string_view text) {
    mLines.push_back({level, std::string(text)});
    // Info lines stay off stderr even with echo on.
    if (mEcho && level != LogLevel::Info) std::cerr << ToString(level) << ": " << text << '\n';
    if (mTrace && mTrace->Wants("log")) mTrace->Emit("log", {{"msg", text}, {"level", ToString(level)}});
}

int Log::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : mLines)
        if (l.text == text) ++n;
    return n;
}

int Log::CountLevel(LogLevel level) const {
    int n = 0;
    for (const auto& l : mLines)
        if (l.level == level) ++n;
    return n;
}

bool Log::Contains(std::string_view fragment) const {
    // An empty fragment is found in any line, so it gives false only for an empty log.
    for (const auto& l : mLines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace fd
