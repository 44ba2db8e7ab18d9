// The count lives in the world, so two worlds in one process never share it.
#include "engine/core/InterfaceSound.h"

#include "engine/core/World.h"

namespace fd {

namespace {
const WorldLocal<std::uint64_t> sPlayed;
}  // namespace

std::uint64_t SoundsPlayed(World& world) {
    return sPlayed.In(world);
}

void CountSound(World& world) {
    ++sPlayed.In(world);
}

void PlayInterfaceSound(World& world, const std::string& objPath, const AudioClip& clip, float volume) {
    if (!clip) return;
    CountSound(world);
    Trace& trace = world.GetTrace();
    if (trace.Wants("audio")) trace.Emit("audio", {{"obj", objPath}, {"clip", clip.name}, {"volume", volume}});
    if (auto* sink = world.GetSystem<InterfaceSoundSink>()) sink->PlayedOnce(clip, volume);
}

}  // namespace fd
