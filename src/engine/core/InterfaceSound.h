// Sounds of the interface that no source in the scene plays (a button's tap), and the count of every
// sound a world plays, which a button reads to know whether its press made one of its own.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/WorldSystem.h"

namespace fd {

class World;

/// A world system that hears the interface's sounds (the media's AudioSink is one).
class InterfaceSoundSink : public WorldSystem {
public:
    /// Plays `clip` once at `volume` 0..1, at the sound volume.
    virtual void PlayedOnce(const AudioClip& clip, float volume) = 0;
};

/// Sounds played in `world` so far, by sources and by the interface.
std::uint64_t SoundsPlayed(World& world);
/// Counts one sound played in `world` (AudioSource does for each play).
void CountSound(World& world);

/// Traced as "audio" with `objPath` as its obj, counted, and handed to the world's InterfaceSoundSink.
/// An empty clip plays nothing.
void PlayInterfaceSound(World& world, const std::string& objPath, const AudioClip& clip, float volume);

}  // namespace fd
