// Every play is kept, traced and handed to the world's audio sink (the client's mixer), if it has one.
#include "engine/media/AudioSource.h"

#include "engine/core/InterfaceSound.h"
#include "engine/core/World.h"
#include "engine/media/AudioSink.h"

namespace fd {

void AudioSource::Emit(const AudioClip& c, float v, bool looping) {
    mHistory.push_back({c, v});
    CountSound(GetWorld());
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("audio"))
        trace.Emit("audio", {{"obj", Object().Path()}, {"clip", c.name}, {"volume", v}});
    if (AudioSink* sink = GetWorld().GetSystem<AudioSink>()) sink->Played(*this, c, v, looping);
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    if (!c) return;
    Emit(c, volumeScale * volume, false);
}

void AudioSource::Play() {
    if (!clip) return;
    mPlaying = true;
    Emit(clip, volume, loop);
}

}  // namespace fd
