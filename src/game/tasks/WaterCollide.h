// A hazard volume: while the player stands in it, the level fails.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace fd {

/// Every physics step in which a collider tagged "Player" stays inside, `GameManager.ShowFailedBox`
/// runs on the controller of `GameManager`; repeating it changes nothing more than the first call.
class WaterCollide : public Component {
public:
    FD_COMPONENT(WaterCollide)
    static void Describe(TypeInfo<WaterCollide>& t) {
        FD_FIELD(t, Player);
        FD_FIELD(t, GameManager);
    }

    std::vector<Ref<SceneObject>> Player;  ///< kept for the level content; nothing reads it
    Ref<SceneObject> GameManager;          ///< carries the level's controller

    void OnTriggerStay(Collider& other) override;
};

}  // namespace fd
