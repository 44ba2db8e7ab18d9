// Sound out through SDL2_mixer: every clip the game plays as a one-shot, and the car's engine hum.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/Synth.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSink.h"
#include "engine/media/AudioSource.h"

struct Mix_Chunk;

namespace fd::client {

class Mixer {
public:
    /// Starts SDL's audio and opens the device. Null with `error` set when there is no device; the
    /// game then runs silent.
    static std::unique_ptr<Mixer> Open(std::string& error);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Starts `clip` once at `volume` (0..1, more is held at 1), over whatever plays.
    void PlayOneShot(const std::string& clip, float volume);
    /// Starts `clip` looping for `source`, replacing what that source looped before; Update ends it.
    void PlayLoop(AudioSource& source, const std::string& clip, float volume);
    /// Ends each loop whose source has stopped, is disabled or inactive, or is gone. Once a frame.
    void Update();
    /// Loops sounding now.
    size_t Loops() const { return mLoops.size(); }
    /// The engine hum's pitch and volume (0 volume: silent); heard from the next audio buffer on.
    void SetEngine(float pitch, float volume);
    float EnginePitch() const { return mPitch.load(); }
    float EngineVolume() const { return mVolume.load(); }
    /// Sounds started since the mixer opened.
    int Started() const { return mStarted; }
    /// Channels sounding right now.
    int Playing() const;
    int SampleRate() const { return mRate; }

private:
    Mixer() = default;
    static void HumCallback(void* self, unsigned char* stream, int bytes);

    struct Loop {
        Ref<AudioSource> source;
        int channel;
    };
    int Start(const std::string& clip, float volume, int loops);

    int mRate = 44100;
    std::vector<Loop> mLoops;
    std::map<Sound, Mix_Chunk*> mChunks;
    std::vector<std::vector<std::int16_t>> mSamples;  // the chunks' memory
    int mStarted = 0;
    std::atomic<float> mPitch{0.0f};
    std::atomic<float> mVolume{0.0f};
    double mPhase = 0.0;  // the audio thread's only
};

/// The world's audio sink: hands each play to the mixer.
class MixerSink : public AudioSink {
public:
    explicit MixerSink(Mixer& mixer) : mMixer(mixer) {}
    void Played(AudioSource& source, const AudioClip& clip, float volume, bool looping) override;
    void FrameUpdate(World&, float) override { mMixer.Update(); }

private:
    Mixer& mMixer;
};

}  // namespace fd::client
