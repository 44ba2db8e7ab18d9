// The level-success sequence, and the parking bay that completes a driving level.
#pragma once

#include "engine/core/Component.h"
#include "game/level/GameManager.h"

namespace fd {

/// One sits beside the level controller (its StayinParking is the level-success sequence); others are
/// parking bays: a trigger volume with a particle system.
class TriggerScript : public Component {
public:
    FD_COMPONENT(TriggerScript)
    static void Describe(TypeInfo<TriggerScript>& t) {
        FD_INTERNAL(t, GM);
        FD_OP(t, StayinParking);
        FD_OP(t, CompletePark);
    }

    void Awake() override;
    /// An object tagged "Player" entering a bay completes the level and stops the car.
    void OnTriggerEnter(Collider& other) override;

    /// The success camera at once; the success panel after 3 s, the level recorded after 4 s, the
    /// walking camera back after 6 s (all scheduled on the controller). Each call runs all of it again.
    void StayinParking();
    void CompletePark();

private:
    Ref<GameManager> GM;
};

}  // namespace fd
