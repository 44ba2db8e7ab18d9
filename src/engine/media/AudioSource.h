// Plays clips; every play is traced as "audio" (obj, clip, volume) and kept for tests.
#pragma once

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

class AudioSource : public Component {
public:
    FD_COMPONENT(AudioSource)
    static void Describe(TypeInfo<AudioSource>& t) {
        FD_FIELD(t, clip);
        FD_FIELD(t, volume);
        FD_FIELD(t, pitch);
        FD_FIELD(t, loop);
        FD_FIELD(t, playOnAwake);
    }

    struct Played {
        AudioClip clip;
        float volume;
    };

    /// Plays `c` once at `volumeScale` (times this source's volume), over whatever is playing.
    void PlayOneShot(const AudioClip& c, float volumeScale = 1.0f);
    /// Plays `clip` (looping when `loop`).
    void Play();
    void Stop() { mPlaying = false; }
    bool IsPlaying() const { return mPlaying; }
    const std::vector<Played>& History() const { return mHistory; }

    void Awake() override {
        if (playOnAwake && clip) Play();
    }

    AudioClip clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

private:
    void Emit(const AudioClip& c, float v, bool looping);
    std::vector<Played> mHistory;
    bool mPlaying = false;
};

}  // namespace fd
