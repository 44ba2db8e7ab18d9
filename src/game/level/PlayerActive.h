// Chooses the active player character before the level controller starts.
#pragma once

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

class PlayerActive : public Component {
public:
    FD_COMPONENT(PlayerActive)
    static void Describe(TypeInfo<PlayerActive>& t) {
        FD_FIELD(t, Player);
        FD_FIELD(t, activeplayer);
        FD_FIELD(t, TrailerModel);
        FD_FIELD(t, PlayerMaterial);
        FD_FIELD(t, ID);
    }

    /// Chooses the player (see Choose).
    void Awake() override;
    /// Reads "Level" into ID, hides every character, then shows Player[0] and makes it the active one.
    /// Runs once: the level controller on the same object asks for the choice in its own creation, so
    /// it is there whichever of the two is listed first.
    void Choose();
    /// The chosen player character, choosing it first when that has not happened yet.
    Ref<Transform> ActivePlayer();

    std::vector<Ref<Transform>> Player;
    Ref<Transform> activeplayer;  ///< its child 0 is the success camera
    Ref<SceneObject> TrailerModel;
    std::vector<Material> PlayerMaterial;
    int ID = 0;

private:
    bool mChosen = false;
};

}  // namespace fd
