// Voices are summed in float, each gliding from the volume it was last heard at to the one asked for,
// so a change of volume or a stop never steps; the limiter then takes the gain down at once on a sum
// over the ceiling and lets it back up slowly, so many loud sounds at once never clip.
#include "client/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace fd::client {

namespace {

constexpr float cMinPitch = 0.05f;
constexpr float cMaxPitch = 4.0f;
constexpr float cReleaseSeconds = 0.25f;  // the limiter's way back to full gain

float ClampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

float ClampPitch(float p) {
    return std::isfinite(p) ? std::clamp(p, cMinPitch, cMaxPitch) : 1.0f;
}

}  // namespace

VoiceMixer::Voice* VoiceMixer::Find(int id) {
    for (Voice& v : mVoices)
        if (v.id == id && !v.stopping) return &v;
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(int id) const {
    for (const Voice& v : mVoices)
        if (v.id == id && !v.stopping) return &v;
    return nullptr;
}

int VoiceMixer::Start(Samples samples, float volume, float pitch, bool loop, Bus bus) {
    if (!samples || samples->empty()) return 0;
    Voice v;
    v.id = mNextId;
    mNextId = mNextId == INT32_MAX ? 1 : mNextId + 1;
    v.samples = std::move(samples);
    v.volume = ClampVolume(volume);
    v.pitch = ClampPitch(pitch);
    v.heardVolume = v.volume;  // made sounds start in silence themselves: no glide in
    v.loop = loop;
    v.bus = bus;
    mVoices.push_back(std::move(v));
    return mVoices.back().id;
}

void VoiceMixer::Set(int id, float volume, float pitch) {
    if (Voice* v = Find(id)) {
        v->volume = ClampVolume(volume);
        v->pitch = ClampPitch(pitch);
    }
}

void VoiceMixer::Stop(int id) {
    if (Voice* v = Find(id)) {
        v->stopping = true;
        v->volume = 0.0f;
    }
}

bool VoiceMixer::IsPlaying(int id) const {
    return Find(id) != nullptr;
}

int VoiceMixer::Playing() const {
    return static_cast<int>(std::count_if(mVoices.begin(), mVoices.end(), [](const Voice& v) { return !v.stopping; }));
}

float VoiceMixer::PitchOf(int id) const {
    const Voice* v = Find(id);
    return v ? v->pitch : 0.0f;
}

void VoiceMixer::SetBusVolume(Bus bus, float volume) {
    mBus[Index(bus)] = ClampVolume(volume);
}

void VoiceMixer::Render(std::int16_t* out, int count) {
    if (count <= 0) return;
    mMix.assign(static_cast<size_t>(count), 0.0f);
    const float n = static_cast<float>(count);
    float busFrom[2], busTo[2];
    for (int b = 0; b < 2; ++b) {
        busFrom[b] = mHeardBus[b];
        busTo[b] = mBus[b];
        mHeardBus[b] = mBus[b];
    }
    for (Voice& v : mVoices) {
        const std::vector<std::int16_t>& s = *v.samples;
        const double size = static_cast<double>(s.size());
        const int b = Index(v.bus);
        const float from = v.heardVolume * busFrom[b], to = v.volume * busTo[b];
        v.heardVolume = v.volume;
        const double step = v.pitch;
        for (int i = 0; i < count; ++i) {
            if (v.position >= size) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, size);
            }
            const size_t k = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(k));
            const size_t next = k + 1 < s.size() ? k + 1 : (v.loop ? 0 : k);
            const float sample = (static_cast<float>(s[k]) * (1.0f - frac) + static_cast<float>(s[next]) * frac) / 32768.0f;
            const float gain = from + (to - from) * (static_cast<float>(i) + 1.0f) / n;
            mMix[static_cast<size_t>(i)] += sample * gain;
            v.position += step;
        }
    }
    // A stopped voice has faded out over this block; a one-shot has played its last sample.
    std::erase_if(mVoices, [](const Voice& v) {
        return v.stopping || (!v.loop && v.position >= static_cast<double>(v.samples->size()));
    });

    const float release = 1.0f - std::exp(-1.0f / (cReleaseSeconds * static_cast<float>(mRate)));
    for (int i = 0; i < count; ++i) {
        const float x = mMix[static_cast<size_t>(i)];
        const float a = std::abs(x);
        const float wanted = a > cCeiling ? cCeiling / a : 1.0f;
        mGain = std::min(wanted, mGain + (1.0f - mGain) * release);
        const float y = std::clamp(x * mGain, -cCeiling, cCeiling);
        const int sample = static_cast<int>(std::lround(y * 32767.0f));
        mPeak = std::max(mPeak, std::abs(sample));
        out[i] = static_cast<std::int16_t>(sample);
    }
}

}  // namespace fd::client
