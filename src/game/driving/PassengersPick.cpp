// Scheduled on every step of the stay, so a short visit still completes the pick-up.
#include "game/driving/PassengersPick.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/driving/DrivingSupport.h"

namespace fd {

void PassengersPick::OnTriggerStay(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    Schedule("WalkPlayers", 1.0f);
    Schedule("f_NextParticle", 1.5f);
}

void PassengersPick::WalkPlayers() {
    for (std::size_t i = 0; i < IdlePassangers.size(); ++i) {
        driving::Entry(*this, IdlePassangers, i).SetActive(false);
        driving::Entry(*this, WalkPassangers, i).SetActive(true);
    }
}

void PassengersPick::f_NextParticle() {
    NextParticle->SetActive(true);
    GetWorld().Destroy(Object());
}

}  // namespace fd
