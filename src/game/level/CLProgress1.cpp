// The outdoor grid's progress, raised the same way as the indoor one.
#include "game/level/CLProgress1.h"

#include "game/StoreKeys.h"
#include "game/level/CLProgress.h"

namespace fd {

void CLProgress1::UpdateLevel(const std::string& key1, int currentLevel1) {
    RaiseLevelProgress(*this, key1, currentLevel1, keys::SavedLevel1);
}

}  // namespace fd
