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

/// The same writer for the outdoor grid ("SavedLevel1"); nothing in the game calls it.
class CLProgress1 : public Component {
public:
    FD_COMPONENT(CLProgress1)
    static void Describe(TypeInfo<CLProgress1>&) {}
    void UpdateLevel(const std::string& key1, int currentLevel1);
};

}  // namespace fd
