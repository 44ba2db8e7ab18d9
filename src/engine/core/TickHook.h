// A timing hook for a profiler: the world calls it as each numbered step of its frame begins, when
// the frame is done, and around a scene load. Nothing is called while none is set.
#pragma once

#include <cstdint>

namespace fd {

/// Where the world is in its frame. The values 1..7 are World::Tick's numbered steps.
enum class TickMark : std::uint8_t {
    Time = 1,
    StartsAndInput = 2,
    Physics = 3,
    Update = 4,
    Deferred = 5,
    Late = 6,
    EndOfFrame = 7,
    FrameDone,
    SceneLoadBegin,
    SceneLoadEnd,
};

/// Called on the world's thread with the `user` it was set with; it must not touch the world.
using TickHook = void (*)(void* user, TickMark mark);

}  // namespace fd
