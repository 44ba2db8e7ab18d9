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

    /// Reads "Level" into ID, hides every character, then shows Player[0] and makes it the active one.
    /// Must come before GameManager on the same object: the controller reads the result in its Awake.
    void Awake() override;
    Ref<Transform> ActivePlayer() const { return activeplayer; }

    std::vector<Ref<Transform>> Player;
    Ref<Transform> activeplayer;  ///< its child 0 is the success camera
    Ref<SceneObject> TrailerModel;
    std::vector<Material> PlayerMaterial;
    int ID = 0;
};

}  // namespace fd
