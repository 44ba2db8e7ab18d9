// The debug log: lines with a level, kept for tests and mirrored into the trace as "log" events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"

namespace fd {

class Trace;

enum class LogLevel { Info, Warning, Error };
FD_ENUM_NAMES(LogLevel, {LogLevel::Info, "info"}, {LogLevel::Warning, "warning"}, {LogLevel::Error, "error"})

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    explicit Log(Trace* trace = nullptr) : mTrace(trace) {}
    void SetTrace(Trace* trace) { mTrace = trace; }
    /// Also print errors and warnings to stderr (the program turns this on).
    void SetEcho(bool echo) { mEcho = echo; }

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    const std::vector<LogLine>& Lines() const { return mLines; }
    /// How many lines equal `text` exactly (tests).
    int Count(std::string_view text) const;
    int CountLevel(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { mLines.clear(); }

private:
    Trace* mTrace;
    bool mEcho = false;
    std::vector<LogLine> mLines;
};

const char* ToString(LogLevel level);

}  // namespace fd
