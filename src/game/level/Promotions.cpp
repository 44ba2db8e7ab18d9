// Promotion links are store pages by package id.
#include "game/level/Promotions.h"

#include "engine/core/World.h"
#include "game/BuildSettings.h"
#include "game/level/GameManager.h"

namespace fd {

void Promotions::Open(int index) {
    mGm.GetWorld().OpenURL("market://details?id=" +
                           BuildSettings::Get().promoPackages.at(static_cast<size_t>(index)));
}

}  // namespace fd
