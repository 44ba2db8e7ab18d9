// Each sound is a few sine partials under an envelope: enough to tell a bell from a click by ear.
#include "client/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace fd::client {

namespace {

constexpr double cTwoPi = 2.0 * std::numbers::pi;
constexpr double cHumBase = 55.0;  // Hz: the hum's fundamental at pitch 1

bool Has(const std::string& lower, std::string_view word) {
    return lower.find(word) != std::string::npos;
}

std::int16_t ToSample(double v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000.0));
}

/// A struck note: sharp attack, exponential decay.
double Strike(double t, double freq, double decay) {
    if (t < 0.0) return 0.0;
    const double attack = std::min(t / 0.004, 1.0);
    return attack * std::exp(-t * decay) * std::sin(cTwoPi * freq * t);
}

double HumAt(double phase) {
    // Fundamental plus the second and third partials; zero at phase 0, so a one-shot starts silent.
    const double x = cTwoPi * phase;
    return 0.55 * std::sin(x) + 0.25 * std::sin(2.0 * x) + 0.12 * std::sin(3.0 * x);
}

}  // namespace

Sound SoundFor(std::string_view clipName) {
    std::string lower(clipName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Has(lower, "bell") || Has(lower, "door")) return Sound::DoorBell;
    if (Has(lower, "horn")) return Sound::Horn;
    if (Has(lower, "wash")) return Sound::WashingMachine;
    if (Has(lower, "engine") || Has(lower, "car") || Has(lower, "motor")) return Sound::EngineHum;
    if (Has(lower, "success") || Has(lower, "win") || Has(lower, "complete") || Has(lower, "level") ||
        Has(lower, "jingle"))
        return Sound::Success;
    return Sound::Click;
}

std::vector<std::int16_t> Synthesize(Sound sound, int sampleRate) {
    const int rate = std::clamp(sampleRate, 8000, 192000);
    const double seconds = sound == Sound::Click            ? 0.06
                           : sound == Sound::DoorBell       ? 1.6
                           : sound == Sound::WashingMachine ? 2.5
                           : sound == Sound::EngineHum      ? 1.0
                           : sound == Sound::Horn           ? 0.5
                                                            : 1.2;
    const int n = static_cast<int>(seconds * rate);
    std::vector<std::int16_t> out(static_cast<size_t>(n));
    std::uint32_t noise = 0x12345678u;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0.0;
        switch (sound) {
            case Sound::Click:
                v = 0.8 * Strike(t, 1800.0, 90.0) + 0.3 * Strike(t, 3600.0, 140.0);
                break;
            case Sound::DoorBell:
                // Ding (E5) then dong (C5), each with its bell overtone.
                v = 0.5 * Strike(t, 659.3, 3.0) + 0.15 * Strike(t, 659.3 * 2.76, 6.0) +
                    0.5 * Strike(t - 0.55, 523.3, 2.6) + 0.15 * Strike(t - 0.55, 523.3 * 2.76, 5.0);
                break;
            case Sound::WashingMachine: {
                // A drum turning: a low motor tone with the load thumping about twice a second, and water.
                noise = noise * 1664525u + 1013904223u;
                const double water = (static_cast<double>(noise >> 8) / 8388608.0 - 1.0) * 0.08;
                const double thump = 0.5 + 0.5 * std::sin(cTwoPi * 2.2 * t);
                v = 0.35 * std::sin(cTwoPi * 98.0 * t) * (0.6 + 0.4 * thump) + water * thump;
                break;
            }
            case Sound::EngineHum:
                // A whole number of cycles in the second, so the loop has no seam.
                v = 0.8 * HumAt(cHumBase * t);
                break;
            case Sound::Horn: {
                // Two reedy notes a major third apart, as a car horn sounds.
                for (double f : {415.3, 523.3})
                    for (int k = 1; k <= 4; ++k) v += 0.18 / k * std::sin(cTwoPi * f * k * t);
                break;
            }
            case Sound::Success: {
                // C5 E5 G5 C6, a quarter second apart.
                const double notes[] = {523.3, 659.3, 784.0, 1046.5};
                for (int k = 0; k < 4; ++k) v += 0.35 * Strike(t - 0.15 * k, notes[k], k == 3 ? 2.5 : 6.0);
                break;
            }
        }
        // Fade the very ends so the sound never starts or stops on a step.
        const double edge = std::min({1.0, t / 0.003, (seconds - t) / 0.01});
        out[static_cast<size_t>(i)] = ToSample(v * (sound == Sound::EngineHum ? 1.0 : edge));
    }
    return out;
}

void RenderHum(std::int16_t* out, int count, int sampleRate, float pitch, float volume, double& phase) {
    const double step = cHumBase * std::max(pitch, 0.0f) / std::max(sampleRate, 1);
    const double v = std::clamp(volume, 0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        out[i] = ToSample(0.8 * v * HumAt(phase));
        phase += step;
        phase -= std::floor(phase);
    }
}

}  // namespace fd::client
