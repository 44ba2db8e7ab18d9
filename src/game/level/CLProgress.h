// Unlock progress of the level grids: the highest unlocked level index, raised only upwards.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace fd {

/// The indoor grid's writer; sits on the level controller's object.
class CLProgress : public Component {
public:
    FD_COMPONENT(CLProgress)
    static void Describe(TypeInfo<CLProgress>&) {}

    /// Writes currentLevel + 1 under `key`, reads it back, and raises "SavedLevel" to it when higher
    /// (logging "Proceed to Level N").
    void UpdateLevel(const std::string& key, int currentLevel);
};

/// Writes currentLevel + 1 under `key`, reads it back, and raises `savedKey` to it when higher (logging
/// "Proceed to Level N"); a current level of INT_MAX is written as it is. Shared by both grids' writers.
void RaiseLevelProgress(Component& self, const std::string& key, int currentLevel, const char* savedKey);

}  // namespace fd
