// The door trigger.
#include "game/tasks/OnOffEnv.h"

#include "engine/core/World.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/Collider.h"
#include "game/tasks/TaskSupport.h"

namespace fd {

// Drives the parent door through two animator bools. Entry and the delayed reset each look the
// animator up afresh, and the lookup throws instead of returning null, so neither goes on without
// a door.
StateAnimator& OnOffEnv::DoorAnimator() const {
    Transform* parent = GetTransform().Parent();
    if (!parent)
        throw MissingReference("OnOffEnv on " + Object().Path() + " has no parent door with a StateAnimator");
    return ComponentOf<StateAnimator>(parent->Object(), "OnOffEnv's parent door");
}

void OnOffEnv::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    StateAnimator& door = DoorAnimator();
    door.SetBool(OpenDoor ? "Open" : "Close", true);
    Schedule("DoorPosition", 4.0f);
}

void OnOffEnv::DoorPosition() {
    StateAnimator& door = DoorAnimator();
    // Clearing both means the reset need not know which one the entry set.
    door.SetBool("Open", false);
    door.SetBool("Close", false);
}

}  // namespace fd
