// The sequence's runs are scheduled on the controller, so they outlive the step that started them.
#include "game/driving/TriggerScript.h"

#include "engine/core/World.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "game/level/GameManager.h"

namespace fd {

// Finds the level controller once on waking, then passes it the whole end of the level when the
// tagged object enters. Entry runs the success sequence first, then hides the driving interface
// and stops the player.
void TriggerScript::Awake() {
    GM = GetWorld().FindObjectOfType<GameManager>(true);
}

void TriggerScript::StayinParking() {
    DebugLog("Success Fun");
    GM->OnSuccessCam();
    GM->Schedule("LevelComplete", 4.0f);
    GM->Schedule("OffSuccessCam", 6.0f);
    GM->Schedule("ShowSuccessBox", 3.0f);
}

void TriggerScript::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    StayinParking();
    GM->HideGameGUI();
    GM->FreezPlayer();
    GM->DriveCanvas->SetEnabled(false);
    Require<ParticleSystem>().Stop();
}

void TriggerScript::CompletePark() {
    // Entry 0 goes off and entry 1 comes on, so Parking needs at least two entries.
    GM->Parking.at(0)->SetActive(false);
    GM->Parking.at(1)->SetActive(true);
}

}  // namespace fd
