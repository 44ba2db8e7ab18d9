// The player's options (volumes, look sensitivity, graphics, fullscreen): kept in the settings store
// under keys of their own beside the game's progress, read by whoever applies them.
#pragma once

#include <algorithm>

#include "engine/store/SettingsStore.h"

namespace fd::options {

/// One option: its store key, the value an absent key stands for, and the range a stored value is held to.
struct Option {
    const char* key;
    int fallback;
    int lowest;
    int highest;
    int step;  ///< what one press of a settings button changes it by

    /// The stored value held to [lowest, highest], or `fallback` when the key is absent.
    int Read(const SettingsStore& store) const {
        return store.HasKey(key) ? std::clamp(store.GetInt(key), lowest, highest) : fallback;
    }
};

inline constexpr Option cMusicVolume{"OptionMusicVolume", 70, 0, 100, 10};      ///< per cent
inline constexpr Option cSoundVolume{"OptionSoundVolume", 100, 0, 100, 10};     ///< per cent
inline constexpr Option cLookSensitivity{"OptionLookSensitivity", 100, 25, 300, 25};  ///< per cent
inline constexpr Option cShadows{"OptionShadows", 1, 0, 1, 1};                  ///< 1 on, 0 off
inline constexpr Option cResolutionScale{"OptionResolutionScale", 100, 50, 100, 25};  ///< per cent
inline constexpr Option cFullscreen{"OptionFullscreen", 0, 0, 1, 1};            ///< 1 fullscreen

/// Every option, for whoever must keep them (a progress reset keeps the player's options).
inline constexpr const Option* cAll[] = {&cMusicVolume, &cSoundVolume, &cLookSensitivity,
                                         &cShadows,     &cResolutionScale, &cFullscreen};

}  // namespace fd::options
