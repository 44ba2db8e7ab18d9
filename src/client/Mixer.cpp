// The made sounds become shared sample buffers on first use; SDL's audio thread asks our voice mixer
// for each buffer, under the device's lock, which the main thread takes for every change it makes.
#include "client/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/store/Options.h"
#include "engine/store/SettingsStore.h"

namespace fd::client {

namespace {

/// Holds the device's audio lock for one scope.
class AudioLock {
public:
    explicit AudioLock(SDL_AudioDeviceID device) : mDevice(device) { SDL_LockAudioDevice(mDevice); }
    ~AudioLock() { SDL_UnlockAudioDevice(mDevice); }
    // A copy would unlock the device a second time when it was destroyed.
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID mDevice;
};

// Turns a whole-number percentage into a factor: a stored 80 becomes 0.8.
float Percent(const options::Option& option, const SettingsStore& store) {
    return static_cast<float>(option.Read(store)) / 100.0f;
}

}  // namespace

Result<std::unique_ptr<Mixer>> Mixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return Fail(std::string("no sound: ") + SDL_GetError());
    }
    // The mixer is on the heap before the device opens because SDL keeps its raw address as
    // userdata; moving the unique_ptr out to the caller leaves that address unchanged.
    std::unique_ptr<Mixer> m(new Mixer());
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Mixer::Callback;
    want.userdata = m.get();
    // SDL converts to whatever the device takes: the mix is always 16-bit mono at the rate it gives.
    m->mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m->mDevice == 0) {
        std::string error = std::string("no sound: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(std::move(error));
    }
    // The rate may differ from the 44100 asked for, so both the voice mixer and the synthesized
    // samples must use the one SDL gave.
    m->mRate = have.freq;
    m->mVoices = std::make_unique<VoiceMixer>(have.freq);
    m->mVoices->SetBusVolume(Bus::Music, static_cast<float>(options::cMusicVolume.fallback) / 100.0f);
    m->mVoices->SetBusVolume(Bus::Sound, static_cast<float>(options::cSoundVolume.fallback) / 100.0f);
    // The device opens paused, so the voices could be set up above without the lock. Unpausing
    // comes last because the callback dereferences mVoices.
    SDL_PauseAudioDevice(m->mDevice, 0);
    return m;
}

Mixer::~Mixer() {
    SDL_CloseAudioDevice(mDevice);  // waits for the callback: nothing of ours is touched after this
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Clips that map to the same sound share one buffer. It is made at mRate, so this must not run
// before Open has stored the device's rate.
const Samples& Mixer::SamplesOf(Sound sound) {
    auto it = mSamples.find(sound);
    if (it == mSamples.end())
        it = mSamples.emplace(sound, std::make_shared<const std::vector<std::int16_t>>(Synthesize(sound, mRate))).first;
    return it->second;
}

// Returns the voice's number, or 0 when none was started; such a call is not counted in mStarted.
int Mixer::Start(const std::string& clip, float volume, float pitch, bool loop) {
    const Sound sound = SoundFor(clip);
    Samples samples = SamplesOf(sound);  // made outside the lock: the audio thread never waits for it
    AudioLock lock(mDevice);
    // Only the local shared pointer is moved, so the cache keeps its own hold on the buffer.
    const int voice = mVoices->Start(std::move(samples), volume, pitch, loop, IsMusic(sound) ? Bus::Music : Bus::Sound);
    if (voice) ++mStarted;
    return voice;
}

void Mixer::PlayOneShot(const std::string& clip, float volume, float pitch) {
    Start(clip, volume, pitch, false);
}

// Works in three steps: end the source's old loop, try to take over orphaned music, and otherwise
// start a new voice.
void Mixer::PlayLoop(AudioSource& source, const std::string& clip, float volume) {
    for (auto it = mLoops.begin(); it != mLoops.end(); ++it)
        if (it->source.Get() == &source) {
            AudioLock lock(mDevice);
            mVoices->Stop(it->voice);
            mLoops.erase(it);
            break;
        }
    const Sound sound = SoundFor(clip);
    // A taken-over loop keeps its voice and position, and the volume passed in is not used: the
    // next Update sets volume and pitch from the new source. This works only before Update has
    // run, since Update stops loops whose source is gone.
    if (IsMusic(sound))
        for (Loop& loop : mLoops)
            if (loop.sound == sound && !loop.source) {
                loop.source = Ref<AudioSource>(source);
                return;
            }
    const int voice = Start(clip, volume, source.pitch, true);
    // A voice of 0 is not recorded, so every entry in mLoops names a voice that did start.
    if (voice) mLoops.push_back({Ref<AudioSource>(source), voice, sound});
}

// One lock covers the whole pass, so no buffer is mixed with only some of the loops updated.
void Mixer::Update() {
    AudioLock lock(mDevice);
    std::erase_if(mLoops, [this](const Loop& loop) {
        const AudioSource* s = loop.source.Get();
        if (s && s->IsPlaying() && s->IsActiveAndEnabled()) {
            mVoices->Set(loop.voice, s->volume, s->pitch);
            return false;
        }
        mVoices->Stop(loop.voice);
        return true;
    });
}

// Both buses change under one lock, so a buffer cannot get the new music volume with the old sound
// volume.
void Mixer::SetVolumes(float music, float sound) {
    AudioLock lock(mDevice);
    mVoices->SetBusVolume(Bus::Music, music);
    mVoices->SetBusVolume(Bus::Sound, sound);
}

void Mixer::ApplySettings(const SettingsStore& store) {
    SetVolumes(Percent(options::cMusicVolume, store), Percent(options::cSoundVolume, store));
}

float Mixer::MusicVolume() const {
    AudioLock lock(mDevice);
    return mVoices->BusVolume(Bus::Music);
}

float Mixer::SoundVolume() const {
    AudioLock lock(mDevice);
    return mVoices->BusVolume(Bus::Sound);
}

float Mixer::LoopPitch(const AudioSource& source) const {
    // The list is walked without the lock because the audio callback touches only mVoices.
    for (const Loop& loop : mLoops)
        if (loop.source.Get() == &source) {
            AudioLock lock(mDevice);
            return mVoices->PitchOf(loop.voice);
        }
    return 0.0f;
}

int Mixer::Playing() const {
    AudioLock lock(mDevice);
    return mVoices->Playing();
}

int Mixer::Peak() const {
    AudioLock lock(mDevice);
    return mVoices->Peak();
}

// The length arrives in bytes and Render takes samples: 2048 bytes are 1024 16-bit mono samples.
void Mixer::Callback(void* self, unsigned char* stream, int bytes) {
    // SDL holds the device's lock while it calls this.
    static_cast<Mixer*>(self)->mVoices->Render(reinterpret_cast<std::int16_t*>(stream),
                                               bytes / static_cast<int>(sizeof(std::int16_t)));
}

// A one-shot takes the source's pitch once, at the start; a loop keeps following it through
// Update.
void MixerSink::Played(AudioSource& source, const AudioClip& clip, float volume, bool looping) {
    if (looping)
        mMixer.PlayLoop(source, clip.name, volume);
    else
        mMixer.PlayOneShot(clip.name, volume, source.pitch);
}

void MixerSink::FrameUpdate(World& world, float) {
    // The pick-up runs before Update below, so music left by a vanished source can still be taken
    // over instead of being stopped.
    if (!mPickedUp) {
        mPickedUp = true;
        for (AudioSource* source : world.FindObjectsOfType<AudioSource>())
            if (source->IsPlaying() && source->loop && source->clip && source->IsActiveAndEnabled())
                mMixer.PlayLoop(*source, source->clip.name, source->volume);
    }
    // Without a store the volumes stay as last set, at first the options' fallbacks from Open.
    if (world.HasStore()) mMixer.ApplySettings(world.Store());
    mMixer.Update();
}

}  // namespace fd::client
