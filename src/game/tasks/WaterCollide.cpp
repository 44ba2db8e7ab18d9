// The hazard volume fails the level on every step the player spends in it.
#include "game/tasks/WaterCollide.h"

#include "engine/physics/Collider.h"
#include "game/level/GameManager.h"
#include "game/tasks/TaskSupport.h"

namespace fd {

void WaterCollide::OnTriggerStay(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    RequireOn<fd::GameManager>(GameManager).ShowFailedBox();
}

}  // namespace fd
