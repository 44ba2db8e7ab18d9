// Where played sounds go besides the trace: the client's mixer is one, as a world system.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/InterfaceSound.h"

namespace fd {

class AudioSource;

/// A world system that hears every clip an AudioSource plays, as it is played (the trace may filter
/// sounds out; this never does), and the interface's sounds (InterfaceSoundSink::PlayedOnce).
class AudioSink : public InterfaceSoundSink {
public:
    /// `volume` is the final one, 0..1 and above (the source's volume times the call's scale).
    /// `looping`: the source's own clip started by Play with its loop flag set; it sounds until the
    /// source stops (IsPlaying false), is disabled, or its object goes.
    virtual void Played(AudioSource& source, const AudioClip& clip, float volume, bool looping) = 0;
};

}  // namespace fd
