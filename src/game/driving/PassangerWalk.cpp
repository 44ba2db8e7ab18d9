// Works once: the volume removes itself.
#include "game/driving/PassangerWalk.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/ImageWidget.h"
#include "game/level/GameManager.h"

namespace fd {

// Awake stores the level's GameManager and OnTriggerEnter works through that reference, so a
// GameManager has to be findable when the volume wakes. Entries of SitInPassanger must be set; an
// empty list just skips the loop.
void PassangerWalk::Describe(TypeInfo<PassangerWalk>& t) {
    FD_FIELD(t, SitInPassanger);
    FD_INTERNAL(t, GM);
}

void PassangerWalk::Awake() {
    GM = GetWorld().FindObjectOfType<GameManager>(true);
}

void PassangerWalk::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    for (const auto& passenger : SitInPassanger) passenger->SetActive(true);
    GM->UnFreezPlayer();
    GM->ShowGameGUI();
    GM->ParkingFill->SetFillAmount(0.0f);
    GetWorld().Destroy(Object());
}

}  // namespace fd
