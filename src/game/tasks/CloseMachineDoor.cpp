// Closing the washing machine's door.
#include "game/tasks/CloseMachineDoor.h"

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/tasks/TaskSupport.h"
#include "engine/physics/BoxCollider.h"

namespace fd {

void CloseMachineDoor::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag("Player")) CloseDoor->Object().SetActive(true);
}

void CloseMachineDoor::OnTriggerExit(Collider& other) {
    // Walking away without pressing hides the button again; a later entry brings it back, since
    // this object stays until DoorClose runs.
    if (other.Object().CompareTag("Player")) CloseDoor->Object().SetActive(false);
}

void CloseMachineDoor::DoorClose() {
    NextParticle->SetActive(true);
    CloseDoor->Object().SetActive(false);
    Require<BoxCollider>().SetEnabled(false);
    RequireOn<StateAnimator>(WashingMachine).SetEnabled(true);
    // The clip plays from the machine's own source, so removing this object below does not take
    // the source away. The source is switched on before it is asked to play.
    AudioSource& sound = RequireOn<AudioSource>(WashingMachine);
    sound.SetEnabled(true);
    sound.PlayOneShot(MachineSound, 1.0f);
    GetWorld().Destroy(Object());
}

}  // namespace fd
