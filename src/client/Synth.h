// The game's sounds, made in code: no sound file from anywhere else is needed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace fd::client {

enum class Sound { Click, DoorBell, WashingMachine, EngineHum, Success, Horn };

/// Which made sound a clip name stands for, by the words in it (case does not matter): "bell" or
/// "door" a door bell, "wash" a washing machine, "engine", "car" or "motor" the engine hum,
/// "success", "win", "complete", "level" or "jingle" the jingle; anything else a click.
Sound SoundFor(std::string_view clipName);

/// Mono 16-bit samples of `sound` at `sampleRate` Hz, starting and ending in silence (no click at the
/// edges). The hum is one second that loops without a seam. [Limit: sampleRate 8000..192000]
std::vector<std::int16_t> Synthesize(Sound sound, int sampleRate);

/// The engine hum as it is heard live: fills `out` with the hum at `pitch` (1 = its natural note) and
/// `volume` (0..1), going on from `phase` (kept by the caller, 0..1) so changes of pitch never jump.
void RenderHum(std::int16_t* out, int count, int sampleRate, float pitch, float volume, double& phase);

}  // namespace fd::client
