// A "Parti1" marker stays (its particles stopped); a "Parti2" marker goes with the exit it caused.
#include "game/driving/Carrigger.h"

#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/ImageWidget.h"
#include "game/driving/DrivingSupport.h"
#include "game/driving/TriggerScript.h"
#include "game/level/GameManager.h"
#include "packages/vehicle/CarController.h"

namespace fd {

void Carrigger::Describe(TypeInfo<Carrigger>& t) {
    FD_FIELD(t, GM);
}

void Carrigger::OnTriggerEnter(Collider& other) {
    SceneObject& marker = other.Object();
    // Two independent tests, as a marker carries one tag.
    if (marker.CompareTag("Parti1")) GetOut(marker, false);
    if (marker.CompareTag("Parti2")) GetOut(marker, true);
}

void Carrigger::GetOut(SceneObject& marker, bool second) {
    GameManager& gm = *GM;
    gm.FadeImage->Object().SetActive(true);
    driving::StopParticles(marker, "marker");
    Require<RigidBody>().constraints = BodyConstraints::FreezeAll;
    // Silenced by its sound range; the controller itself stays enabled.
    CarController& car = Require<CarController>();
    car.maxPitch = 1.0f;
    car.minPitch = 0.0f;
    car.maxVolume = 0.0f;
    car.minVolume = 0.0f;
    gm.MoveCamera->Object().SetActive(true);
    gm.DriveCamera->SetActive(false);
    gm.HideGameGUI();
    gm.Player->Object().SetActive(true);
    if (second) {
        gm.Joystick->SetActive(true);
        gm.TrackPad->SetActive(true);
        gm.SprintButton->SetActive(true);
    }
    driving::MinimapFollow(gm, *gm.Player);
    const SceneObject& drop = driving::Entry(gm, gm.PlayerDropPosition, second ? 1 : 0);
    driving::PlaceAt(*gm.Player, drop.GetTransform());
    gm.Schedule("FadeImageFalse", 1.0f);
    driving::SuccessSequence(gm).Schedule("StayinParking", 1.0f);
    if (second) GetWorld().Destroy(marker);
}

}  // namespace fd
