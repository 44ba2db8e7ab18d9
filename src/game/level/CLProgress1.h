// Unlock progress of the outdoor level grid.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace fd {

/// The same writer as CLProgress, for the outdoor grid ("SavedLevel1"); nothing in the game calls it.
class CLProgress1 : public Component {
public:
    FD_COMPONENT(CLProgress1)
    static void Describe(TypeInfo<CLProgress1>&) {}
    void UpdateLevel(const std::string& key1, int currentLevel1);
};

}  // namespace fd
