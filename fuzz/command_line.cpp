// Any bytes as the program's arguments (split at newlines). Parsing either fails with one line that
// names the argument, or gives options whose numbers are in range and whose run length has a limit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fd::fuzz::Check;
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) args.push_back(current);

    const fd::Result<fd::CommandLine> r = fd::ParseCommandLine(args);
    if (!r) {
        Check(r.Error().find('\n') == std::string::npos, "an error of more than one line");
        return 0;
    }
    const fd::CommandLine& o = r.Value();
    Check(std::isfinite(o.dt) && o.dt > 0.0 && o.dt <= 1.0, "--dt out of range");
    Check(!(o.seconds && o.frames), "both --seconds and --frames");
    if (o.seconds) {
        Check(std::isfinite(*o.seconds) && *o.seconds > 0.0, "--seconds out of range");
        const auto frames = fd::FramesFor(*o.seconds, o.dt);
        Check(frames.has_value() && *frames >= 1 && *frames <= fd::cMaxRunFrames,
              "a run length beyond the limit");
    }
    if (o.frames) Check(*o.frames >= 1 && *o.frames <= fd::cMaxRunFrames, "--frames out of range");
    Check(o.scene.find('/') == std::string::npos, "a scene given as a path");
    return 0;
}
