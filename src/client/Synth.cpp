// Each sound is a few sine partials under an envelope: enough to tell a bell from a click by ear.
#include "client/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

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
    if (Has(lower, "music")) {
        if (Has(lower, "party")) return Sound::PartyMusic;
        if (Has(lower, "outdoor") || Has(lower, "park") || Has(lower, "street")) return Sound::OutdoorMusic;
        if (Has(lower, "house")) return Sound::HouseMusic;
        return Sound::MenuMusic;
    }
    if (Has(lower, "step") || Has(lower, "foot")) {
        if (Has(lower, "grass")) return Sound::StepGrass;
        if (Has(lower, "road") || Has(lower, "street")) return Sound::StepRoad;
        return Sound::StepFloor;
    }
    if (Has(lower, "bell")) return Sound::DoorBell;
    if (Has(lower, "door")) return Sound::Door;
    if (Has(lower, "horn")) return Sound::Horn;
    if (Has(lower, "wash")) return Sound::WashingMachine;
    if (Has(lower, "tv") || Has(lower, "television")) return Sound::Tv;
    if (Has(lower, "engine") || Has(lower, "car") || Has(lower, "motor")) return Sound::EngineHum;
    if (Has(lower, "fail") || Has(lower, "lose") || Has(lower, "error")) return Sound::Failure;
    if (Has(lower, "success") || Has(lower, "win") || Has(lower, "complete") || Has(lower, "level") ||
        Has(lower, "jingle"))
        return Sound::Success;
    if (Has(lower, "tap")) return Sound::Tap;
    return Sound::Click;
}

bool IsMusic(Sound sound) {
    return sound == Sound::MenuMusic || sound == Sound::HouseMusic || sound == Sound::OutdoorMusic ||
           sound == Sound::PartyMusic;
}

namespace {

// ---- music: a few bars of note data, rendered once into a buffer that loops without a seam

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// "C5" "F#4" "Bb3" as a MIDI note; -1 for anything else.
int ParseNote(std::string_view n) {
    static constexpr int cSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (n.size() < 2 || n[0] < 'A' || n[0] > 'G') return -1;
    int note = cSemitone[n[0] - 'A'];
    size_t i = 1;
    if (n[i] == '#') note += 1, ++i;
    else if (n[i] == 'b') note -= 1, ++i;
    if (i >= n.size() || n[i] < '0' || n[i] > '9') return -1;
    return note + 12 * (n[i] - '0' + 1);
}

struct Chord {
    const char* root;  // a note in octave 3, for the bass
    bool minor;
};

struct Tune {
    double bpm;
    Chord chords[8];      // one a bar
    const char* melody;   // eighth notes, 64 tokens: a note, "-" holds the one before, "." rests
    double melodyLevel;
    bool drums;           // kick on the beats and a hat off them
    bool offbeatBass;     // the bass on the eighths between the beats too
};

constexpr Tune cMenuTune{90.0,
                         {{"C3", false}, {"A2", true}, {"F2", false}, {"G2", false},
                          {"C3", false}, {"A2", true}, {"F2", false}, {"G2", false}},
                         "E5 - G5 - C6 - - - A5 - G5 - E5 - - - F5 - A5 - C6 - A5 - G5 - - - D5 - - - "
                         "E5 - G5 - E6 - D6 - C6 - A5 - E5 - - - F5 - E5 - D5 - C5 - D5 - - - . . . . ",
                         0.26, false, false};
constexpr Tune cHouseTune{104.0,
                          {{"F2", false}, {"D3", true}, {"Bb2", false}, {"C3", false},
                           {"F2", false}, {"D3", true}, {"Bb2", false}, {"C3", false}},
                          "A4 C5 F5 - E5 - C5 - D5 - F5 - A5 - - . D5 - Bb4 - D5 F5 - . E5 - G5 - C5 - - . "
                          "A4 C5 F5 - A5 - G5 F5 D5 - F5 - A5 - C6 - Bb5 - A5 - G5 - F5 - G5 - E5 - C5 - - . ",
                          0.22, false, false};
constexpr Tune cOutdoorTune{120.0,
                            {{"G2", false}, {"D3", false}, {"E3", true}, {"C3", false},
                             {"G2", false}, {"D3", false}, {"E3", true}, {"C3", false}},
                            "B4 - D5 - G5 - D5 - A4 - D5 - F#5 - A5 - G5 - E5 - B4 - E5 - E5 - G5 - C6 - G5 - "
                            "B5 - A5 - G5 - D5 - A5 - F#5 - D5 - A4 - B4 - E5 - G5 - B5 - C6 - B5 - A5 - E5 - ",
                            0.2, true, false};
constexpr Tune cPartyTune{126.0,
                          {{"A2", true}, {"F2", false}, {"C3", false}, {"G2", false},
                           {"A2", true}, {"F2", false}, {"C3", false}, {"G2", false}},
                          "A5 . A5 C6 . A5 E5 - F5 . F5 A5 . C6 A5 - G5 . G5 C6 . E6 D6 C6 B5 - G5 - D5 - G5 - "
                          "A5 . A5 C6 . E6 D6 C6 A5 . C6 A5 F5 - A5 - E5 . G5 C6 . G5 E5 - D5 - G5 - B5 - D6 - ",
                          0.2, true, true};

const Tune& TuneOf(Sound sound) {
    switch (sound) {
        case Sound::HouseMusic: return cHouseTune;
        case Sound::OutdoorMusic: return cOutdoorTune;
        case Sound::PartyMusic: return cPartyTune;
        default: return cMenuTune;
    }
}

/// Adds `voice(t)` for `seconds` into the looping buffer from sample `start` on, wrapping at its end.
template <typename Voice>
void AddLooped(std::vector<double>& buffer, int rate, double start, double seconds, Voice voice) {
    const long n = static_cast<long>(buffer.size());
    const long first = std::lround(start * rate);
    const long count = std::lround(seconds * rate);
    for (long i = 0; i < count; ++i) buffer[static_cast<size_t>((first + i) % n)] += voice(static_cast<double>(i) / rate);
}

/// A soft plucked tone: a few partials under a quick attack and a decay, let go after `held` seconds.
double Pluck(double t, double freq, double held, double decay) {
    const double attack = std::min(t / 0.008, 1.0);
    const double release = t < held ? 1.0 : std::exp(-(t - held) * 18.0);
    const double x = cTwoPi * freq * t;
    return attack * release * std::exp(-t * decay) * (std::sin(x) + 0.3 * std::sin(2.0 * x) + 0.1 * std::sin(3.0 * x));
}

std::vector<double> RenderTune(const Tune& tune, int rate) {
    const double beat = 60.0 / tune.bpm, eighth = beat / 2.0, bar = beat * 4.0;
    std::vector<double> out(static_cast<size_t>(std::lround(bar * 8.0 * rate)), 0.0);
    std::uint32_t noise = 0x2545F491u;
    for (int b = 0; b < 8; ++b) {
        const int root = ParseNote(tune.chords[b].root);
        const int third = root + (tune.chords[b].minor ? 3 : 4), fifth = root + 7;
        const double t0 = b * bar;
        // Bass: the root on each beat (and between them for the party), the fifth on the fourth.
        for (int k = 0; k < (tune.offbeatBass ? 8 : 4); ++k) {
            const int note = (!tune.offbeatBass && k == 3) ? fifth - 12 : root;
            const double f = NoteHz(note + (tune.offbeatBass && k % 2 ? 12 : 0));
            const double len = tune.offbeatBass ? eighth : beat;
            AddLooped(out, rate, t0 + k * len, len + 0.2,
                      [&](double t) { return 0.32 * Pluck(t, f, len * 0.8, 3.0); });
        }
        // Chord: an arpeggio of eighths an octave and more above the bass.
        const int arp[] = {root + 12, third + 12, fifth + 12, third + 12};
        for (int k = 0; k < 8; ++k) {
            const double f = NoteHz(arp[k % 4]);
            AddLooped(out, rate, t0 + k * eighth, eighth + 0.3,
                      [&](double t) { return 0.09 * Pluck(t, f, eighth, 5.0); });
        }
        if (tune.drums) {
            for (int k = 0; k < 4; ++k) {
                AddLooped(out, rate, t0 + k * beat, 0.25, [](double t) {
                    // A kick: a sine falling from 110 Hz to 45 Hz, its phase the integral of that.
                    const double phase = 45.0 * t + (65.0 / 30.0) * (1.0 - std::exp(-30.0 * t));
                    return 0.55 * std::exp(-t * 16.0) * std::sin(cTwoPi * phase);
                });
                AddLooped(out, rate, t0 + k * beat + eighth, 0.06, [&](double t) {
                    noise = noise * 1664525u + 1013904223u;
                    const double n = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
                    return 0.07 * std::exp(-t * 70.0) * n;
                });
            }
        }
    }
    // Melody: each note held over the "-" after it.
    std::vector<std::string_view> tokens;
    std::string_view rest(tune.melody);
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        const std::string_view token = rest.substr(0, space);
        if (!token.empty()) tokens.push_back(token);
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        const int note = ParseNote(tokens[i]);
        if (note < 0) continue;
        size_t held = 1;
        while (i + held < tokens.size() && tokens[i + held] == "-") ++held;
        const double f = NoteHz(note), len = eighth * static_cast<double>(held);
        AddLooped(out, rate, static_cast<double>(i) * eighth, len + 0.25,
                  [&](double t) { return tune.melodyLevel * Pluck(t, f, len * 0.9, 1.6); });
    }
    // Music sits under the game's sounds: its loudest moment at half of full scale.
    double peak = 0.0;
    for (double v : out) peak = std::max(peak, std::abs(v));
    if (peak > 0.0)
        for (double& v : out) v *= 0.5 / peak;
    return out;
}

}  // namespace

std::vector<std::int16_t> Synthesize(Sound sound, int sampleRate) {
    const int rate = std::clamp(sampleRate, 8000, 192000);
    if (IsMusic(sound)) {
        const std::vector<double> music = RenderTune(TuneOf(sound), rate);
        std::vector<std::int16_t> out(music.size());
        for (size_t i = 0; i < music.size(); ++i) out[i] = ToSample(music[i]);
        return out;
    }
    const double seconds = sound == Sound::Click || sound == Sound::Tap ? 0.06
                           : sound == Sound::DoorBell       ? 1.6
                           : sound == Sound::WashingMachine ? 2.5
                           : sound == Sound::EngineHum      ? 1.0
                           : sound == Sound::Horn           ? 0.5
                           : sound == Sound::Door           ? 0.7
                           : sound == Sound::Tv             ? 1.5
                           : sound == Sound::Failure        ? 1.6
                           : sound == Sound::StepFloor || sound == Sound::StepGrass || sound == Sound::StepRoad
                               ? 0.09
                               : 1.2;
    const int n = static_cast<int>(seconds * rate);
    std::vector<std::int16_t> out(static_cast<size_t>(n));
    std::uint32_t noise = 0x12345678u;
    double low = 0.0;  // a one-pole low pass over the noise, for the softer footsteps
    auto white = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
    };
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0.0;
        switch (sound) {
            case Sound::Click:
                v = 0.8 * Strike(t, 1800.0, 90.0) + 0.3 * Strike(t, 3600.0, 140.0);
                break;
            case Sound::Tap:
                // A soft wooden tap under the finger: lower and shorter than the click, a breath of noise.
                v = 0.7 * Strike(t, 1050.0, 110.0) + 0.25 * Strike(t, 2300.0, 160.0) +
                    0.12 * white() * std::min(t / 0.004, 1.0) * std::exp(-t * 260.0);
                break;
            case Sound::DoorBell:
                // Ding (E5) then dong (C5), each with its bell overtone.
                v = 0.5 * Strike(t, 659.3, 3.0) + 0.15 * Strike(t, 659.3 * 2.76, 6.0) +
                    0.5 * Strike(t - 0.55, 523.3, 2.6) + 0.15 * Strike(t - 0.55, 523.3 * 2.76, 5.0);
                break;
            case Sound::WashingMachine: {
                // A drum turning: a low motor tone with the load thumping about twice a second, and water.
                const double water = white() * 0.08;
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
            case Sound::Door: {
                // The hinge creaks on a wavering tone, then the door meets its frame with a low thud.
                const double creak = t < 0.45 ? std::sin(cTwoPi * (310.0 * t + 6.0 * std::sin(cTwoPi * 7.0 * t))) *
                                                    0.18 * std::sin(std::numbers::pi * t / 0.45)
                                              : 0.0;
                v = creak + 0.7 * Strike(t - 0.45, 70.0, 14.0) + 0.15 * white() * std::exp(-std::max(t - 0.45, 0.0) * 40.0) *
                                                                    (t >= 0.45 ? 1.0 : 0.0);
                break;
            }
            case Sound::Tv:
                // The set comes on: a short high whine, then a bright two-note station chime.
                v = 0.08 * std::sin(cTwoPi * 7800.0 * t) * std::exp(-t * 9.0) + 0.4 * Strike(t - 0.25, 880.0, 4.0) +
                    0.4 * Strike(t - 0.5, 1318.5, 3.0);
                break;
            case Sound::Failure: {
                // Four falling notes, each sagging at its end: the sound of a try that did not work.
                const double notes[] = {392.0, 370.0, 349.2, 329.6};
                const int k = std::min(static_cast<int>(t / 0.32), 3);
                const double local = t - 0.32 * k;
                const double sag = k == 3 ? 1.0 - 0.03 * local : 1.0;
                const double x = cTwoPi * notes[k] * sag * local;
                const double env = std::min(local / 0.02, 1.0) * (k == 3 ? std::exp(-local * 2.2) : std::exp(-local * 3.0));
                v = 0.4 * env * (std::sin(x) + 0.5 * std::sin(2.0 * x) + 0.25 * std::sin(3.0 * x));
                break;
            }
            case Sound::StepFloor:
            case Sound::StepGrass:
            case Sound::StepRoad: {
                // A heel on the ground: noise through a low pass (softer on grass, brighter on the road)
                // over a low knock, all gone in under a tenth of a second.
                const double cut = sound == Sound::StepGrass ? 0.08 : sound == Sound::StepRoad ? 0.6 : 0.25;
                low += cut * (white() - low);
                const double knock = sound == Sound::StepGrass ? 0.1 : 0.45;
                v = 0.9 * low * std::exp(-t * 45.0) + knock * Strike(t, 95.0, 60.0);
                break;
            }
            case Sound::Success: {
                // C5 E5 G5 C6, a quarter second apart.
                const double notes[] = {523.3, 659.3, 784.0, 1046.5};
                for (int k = 0; k < 4; ++k) v += 0.35 * Strike(t - 0.15 * k, notes[k], k == 3 ? 2.5 : 6.0);
                break;
            }
            case Sound::MenuMusic:
            case Sound::HouseMusic:
            case Sound::OutdoorMusic:
            case Sound::PartyMusic:
                break;  // made above
        }
        // Fade the very ends so the sound never starts or stops on a step.
        const double edge = std::min({1.0, t / 0.003, (seconds - t) / 0.01});
        out[static_cast<size_t>(i)] = ToSample(v * (sound == Sound::EngineHum ? 1.0 : edge));
    }
    return out;
}

}  // namespace fd::client
