// The made sounds become mixer chunks once, when the mixer opens; the hum is made live in the music
// hook so its pitch can follow the car smoothly.
#include "client/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace fd::client {

// Opens the audio device, synthesizes the sounds at the rate the device really runs at, and plays
// them on mixer channels while the hum is rendered in the music hook. One-shots and loops both go
// through Start; loops are also kept in mLoops, so that Update can halt them once their source
// stops. HumCallback runs on the audio thread and takes pitch and volume from SetEngine through
// atomics.
std::unique_ptr<Mixer> Mixer::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        error = std::string("no sound: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<Mixer> m(new Mixer());
    int frequency = 44100, channels = 1;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS || channels != 1) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        error = "no sound: the device did not take 16-bit mono";
        return nullptr;
    }
    m->mRate = frequency;
    Mix_AllocateChannels(16);
    for (Sound s : {Sound::Click, Sound::DoorBell, Sound::WashingMachine, Sound::EngineHum, Sound::Success,
                    Sound::Horn}) {
        m->mSamples.push_back(Synthesize(s, frequency));
        auto& samples = m->mSamples.back();
        // The chunk points into `samples` without copying, so mSamples must outlive it. Growing
        // mSamples moves the inner vectors but leaves their buffers where they are.
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                             static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
        if (chunk) m->mChunks[s] = chunk;
    }
    // Hooked last, because the callback may run at once and reads mRate.
    Mix_HookMusic(&Mixer::HumCallback, m.get());
    return m;
}

Mixer::~Mixer() {
    // The hook goes first, so the audio thread cannot call into a mixer being destroyed; channels
    // are halted before their chunks are freed.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [s, chunk] : mChunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int Mixer::Start(const std::string& clip, float volume, int loops) {
    auto it = mChunks.find(SoundFor(clip));
    if (it == mChunks.end()) return -1;
    const int channel = Mix_PlayChannel(-1, it->second, loops);
    if (channel < 0) return -1;  // every channel busy: this one is not heard
    // The volume can only be set once the channel is known. 0.5 becomes 64 of MIX_MAX_VOLUME's
    // 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    ++mStarted;
    return channel;
}

void Mixer::PlayOneShot(const std::string& clip, float volume) {
    Start(clip, volume, 0);
}

void Mixer::PlayLoop(AudioSource& source, const std::string& clip, float volume) {
    for (auto it = mLoops.begin(); it != mLoops.end(); ++it)
        if (it->source.Get() == &source) {
            Mix_HaltChannel(it->channel);
            mLoops.erase(it);
            break;
        }
    // If no channel is free nothing is recorded, and the source's earlier loop has already ended.
    const int channel = Start(clip, volume, -1);
    if (channel >= 0) mLoops.push_back({Ref<AudioSource>(source), channel});
}

void Mixer::Update() {
    std::erase_if(mLoops, [](const Loop& loop) {
        const AudioSource* s = loop.source.Get();
        if (s && s->IsPlaying() && s->IsActiveAndEnabled()) return false;
        // A loop repeats without end, so its channel cannot have passed to another sound before
        // this halt.
        Mix_HaltChannel(loop.channel);
        return true;
    });
}

void Mixer::SetEngine(float pitch, float volume) {
    mPitch.store(pitch);
    mVolume.store(volume);
}

int Mixer::Playing() const {
    // Counts mixer channels; the hum plays through the music hook and is not among them.
    return Mix_Playing(-1);
}

void Mixer::HumCallback(void* self, unsigned char* stream, int bytes) {
    auto* m = static_cast<Mixer*>(self);
    // Two bytes per mono sample: a 2048-byte buffer asks for 1024 samples.
    RenderHum(reinterpret_cast<std::int16_t*>(stream), bytes / 2, m->mRate, m->mPitch.load(),
              m->mVolume.load(), m->mPhase);
}

void MixerSink::Played(AudioSource& source, const AudioClip& clip, float volume, bool looping) {
    if (looping)
        mMixer.PlayLoop(source, clip.name, volume);
    else
        mMixer.PlayOneShot(clip.name, volume);
}

}  // namespace fd::client
