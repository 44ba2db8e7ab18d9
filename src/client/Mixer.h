// Sound out through SDL2's audio device: every clip the game plays, the loops its sources hold (the car's
// engine among them, its pitch following the car) and the music, mixed by our own voice mixer.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/Synth.h"
#include "client/VoiceMixer.h"
#include "engine/base/Result.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSink.h"
#include "engine/media/AudioSource.h"

namespace fd {
class SettingsStore;
}

namespace fd::client {

class Mixer {
public:
    /// Starts SDL's audio and opens the default device. Fails saying why when there is no device; the
    /// game then runs silent.
    static Result<std::unique_ptr<Mixer>> Open();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Starts `clip` once at `volume` (0..1, more is held at 1) and `pitch`, over whatever plays.
    void PlayOneShot(const std::string& clip, float volume, float pitch = 1.0f);
    /// Starts `clip` looping for `source`, replacing what that source looped before. The loop follows
    /// the source's volume and pitch each Update, and Update ends it when the source stops. Music whose
    /// source has gone since the last Update (the scene before this one) is handed to `source` when it
    /// is the same music, so it plays on across the scene change instead of starting again.
    void PlayLoop(AudioSource& source, const std::string& clip, float volume);
    /// Once a frame: each loop takes its source's volume and pitch, and ends when its source has
    /// stopped, is disabled or inactive, or is gone.
    void Update();
    /// The music's and the other sounds' volumes, 0..1 (0 silences them), from the next buffer on.
    void SetVolumes(float music, float sound);
    /// Reads the two volumes from the player's options in the settings store.
    void ApplySettings(const SettingsStore& store);
    float MusicVolume() const;
    float SoundVolume() const;

    /// Loops sounding now.
    size_t Loops() const { return mLoops.size(); }
    /// The pitch `source`'s loop sounds at now; 0 when it has none.
    float LoopPitch(const AudioSource& source) const;
    /// Sounds started since the mixer opened.
    int Started() const { return mStarted; }
    /// Voices sounding right now.
    int Playing() const;
    /// The loudest sample the device was given so far, out of 32767.
    int Peak() const;
    int SampleRate() const { return mRate; }

private:
    Mixer() = default;
    static void Callback(void* self, unsigned char* stream, int bytes);
    /// The made samples of `sound`, made on first use and kept.
    const Samples& SamplesOf(Sound sound);
    int Start(const std::string& clip, float volume, float pitch, bool loop);

    struct Loop {
        Ref<AudioSource> source;
        int voice;
        Sound sound;
    };
    unsigned mDevice = 0;
    int mRate = 44100;
    std::unique_ptr<VoiceMixer> mVoices;  // touched under the device's audio lock only
    std::vector<Loop> mLoops;
    std::map<Sound, Samples> mSamples;
    int mStarted = 0;
};

/// The world's audio sink: hands each play to the mixer, and once a frame lets loops follow their
/// sources and the volumes follow the settings. Loops that were started before the sink was added (a
/// scene loaded before the window opened) are picked up on its first frame.
class MixerSink : public AudioSink {
public:
    explicit MixerSink(Mixer& mixer) : mMixer(mixer) {}
    void Played(AudioSource& source, const AudioClip& clip, float volume, bool looping) override;
    void PlayedOnce(const AudioClip& clip, float volume) override { mMixer.PlayOneShot(clip.name, volume); }
    void FrameUpdate(World& world, float) override;

private:
    Mixer& mMixer;
    bool mPickedUp = false;
};

}  // namespace fd::client
