// A destination volume for the car: the player gets out there and the level goes on or ends.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace fd {

class GameManager;

/// On a destination object with a trigger volume and a particle system. An object tagged "Car"
/// entering it fades the screen and, 0.5 s later (PlayerOut), freezes that object, silences and
/// disables the level's car controller, brings the player back at PlayerDropPos and either lights
/// NextParticle (with the joystick and track pad) or starts the level-success sequence. The volume
/// then removes itself, so it works once.
class VehiclePlayer : public Component {
public:
    FD_COMPONENT(VehiclePlayer)
    static void Describe(TypeInfo<VehiclePlayer>& t);

    void OnTriggerEnter(Collider& other) override;
    /// Scheduled by name 0.5 s after the car entered.
    void PlayerOut();

    Ref<GameManager> GM;
    Ref<SceneObject> NextParticle;  ///< optional: set, getting out continues the level
    Ref<Transform> PlayerDropPos;
    Ref<SceneObject> PlayerVehicle;  ///< the car that entered, set at run time
    std::vector<Ref<SceneObject>> OnChild;
};

}  // namespace fd
