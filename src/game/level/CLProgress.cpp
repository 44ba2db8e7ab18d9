// A completion both unlocks the next level and makes it the one to play; replays never lower progress.
#include "game/level/CLProgress.h"

#include <limits>

#include "engine/store/SettingsStore.h"
#include "game/StoreKeys.h"

namespace fd {

void RaiseLevelProgress(Component& self, const std::string& key, int currentLevel, const char* savedKey) {
    SettingsStore& store = self.Store();
    // A stored level of INT_MAX would overflow; it stays where it is instead of wrapping negative.
    const int next = currentLevel == std::numeric_limits<int>::max() ? currentLevel : currentLevel + 1;
    store.SetInt(key, next);
    const int v = store.GetInt(key);
    if (v > store.GetInt(savedKey)) {
        store.SetInt(savedKey, v);
        self.DebugLog("Proceed to Level " + std::to_string(v));
    }
}

void CLProgress::UpdateLevel(const std::string& key, int currentLevel) {
    RaiseLevelProgress(*this, key, currentLevel, keys::SavedLevel);
}

}  // namespace fd
