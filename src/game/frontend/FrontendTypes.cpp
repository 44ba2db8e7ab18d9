// Front end: boot, menu, mode and level selection, the coin wallet.
#include "game/frontend/FrontendTypes.h"

#include "engine/core/Reflection.h"
#include "game/frontend/CLManager.h"
#include "game/frontend/ChosenCharacter.h"
#include "game/frontend/LevelGridNotes.h"
#include "game/frontend/LoadingBeforeMenu.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/ModeSelection.h"
#include "game/frontend/MoneyManagement.h"
#include "game/frontend/SettingsMenu.h"

namespace fd {

// Adds the front end's component types to the registry it is given and keeps nothing afterwards.
// Registration is explicit, so a new front-end component needs its own line here as well as its
// header above; one header may supply several types, as CLManager.h does with three.
void RegisterFrontendTypes(TypeRegistry& r) {
    r.Register<LoadingBeforeMenu>();
    r.Register<MenuManager>();
    r.Register<LoadingScript>();
    r.Register<MainMenu>();
    r.Register<ShareScript>();
    r.Register<ModeSelection>();
    r.Register<CLManager>();
    r.Register<CLManager1>();
    r.Register<GamePlay>();
    r.Register<ChosenCharacter>();
    r.Register<MoneyManagement>();
    r.Register<SettingsMenu>();
    r.Register<LevelGridNotes>();
}

}  // namespace fd
