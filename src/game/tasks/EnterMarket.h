// The market entrance: the screen fades while the player is placed inside the market.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace fd {

/// Entry by the player: the controller's fade image shows, `Market` and `NextParticle` come on, the
/// player takes `PlayerPos`'s world position and then rotation, "FadeImageFalse" is scheduled on the
/// controller after 1 s, and `DestroyThisObject` runs. `EnvObject` needs three elements; with fewer it
/// is a level-content fault (logged, and the entrance stays).
class EnterMarket : public Component {
public:
    FD_COMPONENT(EnterMarket)
    static void Describe(TypeInfo<EnterMarket>& t) {
        FD_FIELD(t, GameManage);
        FD_FIELD(t, NextParticle);
        FD_FIELD(t, Market);
        FD_FIELD(t, EnvObject);
        FD_FIELD(t, PlayerPos);
        FD_OP(t, DestroyThisObject);
    }

    Ref<SceneObject> GameManage;
    Ref<SceneObject> NextParticle;
    Ref<SceneObject> Market;
    std::vector<Ref<SceneObject>> EnvObject;  ///< [0] hidden, [1] and [2] shown
    Ref<Transform> PlayerPos;

    void OnTriggerEnter(Collider& other) override;
    /// Hides EnvObject[0], shows EnvObject[1] and [2], removes the entrance.
    void DestroyThisObject();
};

}  // namespace fd
