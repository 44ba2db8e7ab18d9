// A seat: when the player arrives the seated figure appears and the next step lights.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace fd {

/// Entry by the player: the own particle marker stops, `OffObjects` hide, `SitPlayer` shows,
/// `NextParticle` lights, `OffGlass` hides, and the seat removes itself.
class PlayerSitSuccess : public Component {
public:
    FD_COMPONENT(PlayerSitSuccess)
    static void Describe(TypeInfo<PlayerSitSuccess>& t) {
        FD_FIELD(t, SitPlayer);
        FD_FIELD(t, NextParticle);
        FD_FIELD(t, OffGlass);
        FD_FIELD(t, OffObjects);
    }

    Ref<SceneObject> SitPlayer;
    Ref<SceneObject> NextParticle;
    Ref<SceneObject> OffGlass;
    std::vector<Ref<SceneObject>> OffObjects;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace fd
