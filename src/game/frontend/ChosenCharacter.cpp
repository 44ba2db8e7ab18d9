// The chosen character's model replaces the figure's own before the figure's model loads.
#include "game/frontend/ChosenCharacter.h"

#include "engine/core/World.h"
#include "game/frontend/CLManager.h"

namespace fd {

void ChosenCharacter::Awake() {
    Model* model = GetComponent<Model>();
    const int chosen = GamePlay::count.In(GetWorld());
    if (!model || chosen < 0 || static_cast<std::size_t>(chosen) >= models.size()) return;
    if (model->Data()) {
        GetWorld().GetLog().Error("ChosenCharacter on " + Object().Path() +
                                  ": its Model has loaded already; put ChosenCharacter before the Model");
        return;
    }
    model->file = models[static_cast<std::size_t>(chosen)];
}

}  // namespace fd
