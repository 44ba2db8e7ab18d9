// Every settings-store key the game uses, in one place.
#pragma once

namespace fd::keys {

inline constexpr const char* Level = "Level";  ///< level the gameplay scene plays (0..19, 20 after the last)
inline constexpr const char* Level1 = "Level1";            ///< the outdoor grid's choice
inline constexpr const char* SavedLevel = "SavedLevel";    ///< highest unlocked indoor level
inline constexpr const char* SavedLevel1 = "SavedLevel1";  ///< highest unlocked outdoor level
inline constexpr const char* TotalScore = "TotalScore";
inline constexpr const char* Unlocked = "Unlocked";    ///< first mode lock lifted
inline constexpr const char* Unlocked1 = "Unlocked1";  ///< second mode lock lifted
inline constexpr const char* Tutorial = "Tutorial";
inline constexpr const char* Loading = "loading";
/// The rating panel has asked once (a key of the game's own beside the progress).
inline constexpr const char* RatePromptShown = "RatePromptShown";

}  // namespace fd::keys
