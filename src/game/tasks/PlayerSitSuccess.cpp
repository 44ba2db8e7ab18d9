// Taking a seat.
#include "game/tasks/PlayerSitSuccess.h"

#include "engine/core/World.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"

namespace fd {

// One collider tagged "Player" sets off the whole run of scene switches, others are ignored, and
// the run ends by destroying the seat's own object.
void PlayerSitSuccess::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    Require<ParticleSystem>().Stop();
    for (auto& o : OffObjects) o->SetActive(false);
    SitPlayer->SetActive(true);
    NextParticle->SetActive(true);
    OffGlass->SetActive(false);
    GetWorld().Destroy(Object());
}

}  // namespace fd
