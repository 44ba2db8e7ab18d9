// Whatever character the menus chose, entry 0 is the one that plays.
#include "game/level/PlayerActive.h"

#include "engine/store/SettingsStore.h"
#include "game/StoreKeys.h"

namespace fd {

void PlayerActive::Awake() {
    Choose();
}

Ref<Transform> PlayerActive::ActivePlayer() {
    Choose();
    return activeplayer;
}

void PlayerActive::Choose() {
    if (mChosen) return;
    mChosen = true;
    ID = Store().GetInt(keys::Level);
    for (auto& p : Player) p->Object().SetActive(false);
    Player.at(0)->Object().SetActive(true);
    activeplayer = Player.at(0);
}

}  // namespace fd
