// The list of resets; registration happens once per process, resets at every launch.
#include "engine/core/Statics.h"

#include <vector>

namespace fd {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void RegisterStaticReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetStatics() {
    for (auto& r : Resets()) r();
}

}  // namespace fd
