// The start spot of the kids' race: it places the player, swaps two sets of objects and times the
// race, which ends with the level-success sequence.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace fd {

class GameManager;

/// On a trigger volume with a BoxCollider and a ParticleSystem, and four children with particle
/// systems. The player walking in starts the race once: entries 0 to 4 of Onobject come on and of
/// OffObject go off, and the level-success sequence starts 9 s later.
class RaceKids : public Component {
public:
    FD_COMPONENT(RaceKids)
    static void Describe(TypeInfo<RaceKids>& t);

    void OnTriggerEnter(Collider& other) override;

    Ref<GameManager> GM;
    Ref<SceneObject> Player;  ///< the object that entered, set at run time
    Ref<SceneObject> PlayerKickPosition;
    Ref<SceneObject> NextParticle;            ///< optional
    std::vector<Ref<SceneObject>> Onobject;   ///< [Limit: >= 5 entries] entries 0..4 are switched on
    std::vector<Ref<SceneObject>> OffObject;  ///< [Limit: >= 5 entries] entries 0..4 are switched off
};

}  // namespace fd
