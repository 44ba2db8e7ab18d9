// Frame time, game time and the global time scale.
#pragma once

#include <cstdint>

namespace fd {

/// Read by game code through World::GetTime(). Game time is kept in double precision.
struct Time {
    /// How far apart two game times may be and still count as the same moment. Game time is a sum of
    /// float frame times, so something due "at 3 s" must count as due in the frame that reaches 3 s
    /// even when the sum lands a hair short (scheduled runs, sequences, removals, fixed steps, ads).
    static constexpr double cEpsilon = 1e-9;

    double time = 0.0;          ///< game seconds since launch (scaled)
    double unscaledTime = 0.0;  ///< real seconds since launch
    float deltaTime = 0.0f;     ///< this frame's scaled time; inside FixedUpdate, the fixed step
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;  ///< physics step, seconds
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;  ///< frames completed before this one
    bool inFixedStep = false;
};

}  // namespace fd
