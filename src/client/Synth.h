// The game's sounds, made in code: no sound file from anywhere else is needed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace fd::client {

enum class Sound {
    Click,
    Tap,
    DoorBell,
    WashingMachine,
    EngineHum,
    Success,
    Horn,
    Door,
    Tv,
    Failure,
    StepFloor,
    StepGrass,
    StepRoad,
    MenuMusic,
    HouseMusic,
    OutdoorMusic,
    PartyMusic,
};

/// Every sound, in the enum's order.
inline constexpr Sound cAllSounds[] = {
    Sound::Click,      Sound::Tap,       Sound::DoorBell,  Sound::WashingMachine, Sound::EngineHum, Sound::Success,
    Sound::Horn,       Sound::Door,      Sound::Tv,             Sound::Failure,   Sound::StepFloor,
    Sound::StepGrass,  Sound::StepRoad,  Sound::MenuMusic,      Sound::HouseMusic, Sound::OutdoorMusic,
    Sound::PartyMusic,
};

/// Which made sound a clip name stands for, by the words in it (case does not matter), the first rule
/// that matches: "music" with "menu", "house", "outdoor"/"park"/"street" or "party" that loop (any
/// other music is the menu's); "step" or "foot" a footstep on "grass", on "road"/"street", else on a
/// floor; "bell" a door bell; "door" a door swinging shut; "horn"; "wash" a washing machine; "tv" or
/// "television"; "engine", "car" or "motor" the engine hum; "fail", "lose" or "error" the failure
/// sound; "success", "win", "complete", "level" or "jingle" the jingle; "tap" the interface's soft
/// tap; anything else a click.
Sound SoundFor(std::string_view clipName);

/// Whether `sound` is music (heard at the music volume) rather than a sound of the game.
bool IsMusic(Sound sound);

/// Mono 16-bit samples of `sound` at `sampleRate` Hz, starting and ending in silence (no click at the
/// edges). The hum is one second and each music a few bars that loop without a seam.
/// [Limit: sampleRate 8000..192000]
std::vector<std::int16_t> Synthesize(Sound sound, int sampleRate);

}  // namespace fd::client
