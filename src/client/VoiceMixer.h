// The sound mix itself, apart from any device: voices of made samples at their own volume and pitch,
// a music bus and a sound bus with their own volumes, and a limiter that keeps the sum below full scale.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace fd::client {

/// Which volume a voice follows: the music's or every other sound's.
enum class Bus { Sound, Music };

/// Mono 16-bit samples at the mixer's rate, shared by every voice that plays them.
using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

/// Not thread-safe: the device's owner holds its audio lock around every call.
class VoiceMixer {
public:
    /// The highest sample the limiter lets out, as a fraction of full scale (about -1 dBFS).
    static constexpr float cCeiling = 0.89f;

    explicit VoiceMixer(int sampleRate) : mRate(sampleRate) {}

    /// Starts `samples` at `volume` (0..1, more is held at 1) and `pitch` (1 = as made; 2 = an octave
    /// up; [Limit: 0.05..4], held there). A voice that does not loop ends at its last sample.
    /// Returns the voice's id (> 0), or 0 when `samples` is empty.
    int Start(Samples samples, float volume, float pitch, bool loop, Bus bus);
    /// Changes a sounding voice's volume and pitch; the change glides over one rendered block, so it
    /// never clicks. Ignored for a voice that has ended.
    void Set(int id, float volume, float pitch);
    /// Ends a voice at once (a short fade inside the next block). Ignored for a voice that has ended.
    void Stop(int id);
    bool IsPlaying(int id) const;
    /// Voices sounding now.
    int Playing() const;
    /// The pitch a voice sounds at now (0 for a voice that has ended).
    float PitchOf(int id) const;

    /// A bus's volume (0 silences it), 0..1; glides like a voice's.
    void SetBusVolume(Bus bus, float volume);
    float BusVolume(Bus bus) const { return mBus[Index(bus)]; }

    /// Writes the next `count` samples of the mix into `out`.
    void Render(std::int16_t* out, int count);
    /// The largest absolute sample rendered since the mixer was made.
    int Peak() const { return mPeak; }
    int SampleRate() const { return mRate; }

private:
    struct Voice {
        int id = 0;
        Samples samples;
        double position = 0.0;  // in samples of the source, with the fraction between two of them
        float volume = 1.0f, pitch = 1.0f;
        float heardVolume = 0.0f;  // what the last block ended on: the glide starts here
        bool loop = false;
        bool stopping = false;
        Bus bus = Bus::Sound;
    };
    static int Index(Bus bus) { return bus == Bus::Music ? 1 : 0; }
    Voice* Find(int id);
    const Voice* Find(int id) const;

    int mRate;
    int mNextId = 1;
    std::vector<Voice> mVoices;
    float mBus[2] = {1.0f, 1.0f};
    float mHeardBus[2] = {1.0f, 1.0f};
    float mGain = 1.0f;  // the limiter's gain now: falls at once on a peak, recovers over a few tenths
    std::vector<float> mMix;
    int mPeak = 0;
};

}  // namespace fd::client
