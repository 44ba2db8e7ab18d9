// The car's own side of getting out: driving into a "Parti1" or "Parti2" marker ends the drive.
#pragma once

#include "engine/core/Component.h"

namespace fd {

class GameManager;

/// On the drivable car, beside its CarController and RigidBody. When the car's body enters a trigger
/// volume tagged "Parti1" or "Parti2": the car is frozen and silenced (its controller stays enabled),
/// the walking camera and the player come back at GameManager.PlayerDropPosition[0] ("Parti1") or [1]
/// ("Parti2", which also brings back the walking controls and removes the marker), and the
/// level-success sequence starts 1 s later. Any other tag changes nothing.
class Carrigger : public Component {
public:
    FD_COMPONENT(Carrigger)
    static void Describe(TypeInfo<Carrigger>& t);

    void OnTriggerEnter(Collider& other) override;

    Ref<GameManager> GM;

private:
    void GetOut(SceneObject& marker, bool second);
};

}  // namespace fd
