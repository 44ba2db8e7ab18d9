// The failing mover.
#include "game/tasks/EnemyFirst.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameManager.h"
#include "game/tasks/TaskSupport.h"

namespace fd {

void EnemyFirst::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("CheckPoint")) return;
    // The failure comes first, so a missing rigid body stops only the braking, after the level has
    // already failed.
    RequireOn<GameManager>(GameManger12).ShowFailedBox();
    Require<RigidBody>().drag = cStopDrag;
}

}  // namespace fd
