// The pick-up point: waiting passengers start walking, then the level's next marker comes on.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace fd {

/// On a trigger volume. On every physics step the player stays inside, WalkPlayers is scheduled 1 s
/// ahead and f_NextParticle 1.5 s ahead; those runs stay pending when the player leaves, and the
/// first f_NextParticle removes the volume, which drops the rest.
class PassengersPick : public Component {
public:
    FD_COMPONENT(PassengersPick)
    static void Describe(TypeInfo<PassengersPick>& t) {
        FD_FIELD(t, NextParticle);
        FD_FIELD(t, IdlePassangers);
        FD_FIELD(t, WalkPassangers);
        FD_OP(t, WalkPlayers);
        FD_OP(t, f_NextParticle);
    }

    void OnTriggerStay(Collider& other) override;
    /// Each waiting passenger off, then its walking form on (same result every time it runs).
    void WalkPlayers();
    /// The next marker on; the pick-up volume goes.
    void f_NextParticle();

    Ref<SceneObject> NextParticle;
    std::vector<Ref<SceneObject>> IdlePassangers;
    std::vector<Ref<SceneObject>> WalkPassangers;  ///< [Limit: at least as long as IdlePassangers]
};

}  // namespace fd
