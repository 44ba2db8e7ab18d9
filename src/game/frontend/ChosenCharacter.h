// Dresses a figure as the character chosen on the character-choice screen.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/media/Model.h"

namespace fd {

/// On an object with a Model (the player character, or a figure standing in for them), before the
/// Model in the object's components. When the object wakes, the Model's `file` becomes
/// `models[GamePlay::count]`: the character chosen last on the character-choice screen, the first
/// of them until one is chosen. With fewer models than that index (or none) the Model keeps its own
/// file. Awoken after its Model has loaded, it changes nothing and logs an error: the object shows
/// the file it was given.
class ChosenCharacter : public Component {
public:
    FD_COMPONENT(ChosenCharacter)
    static void Describe(TypeInfo<ChosenCharacter>& t) { FD_FIELD(t, models); }

    void Awake() override;

    /// One model a character, in the choice's order.
    std::vector<ModelFile> models;
};

}  // namespace fd
