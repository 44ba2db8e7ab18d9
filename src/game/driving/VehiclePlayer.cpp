// Unlike the car's own exit, this one freezes whatever entered, silences the level's car by volume
// only and switches its controller off, and gives back only the joystick and the track pad.
#include "game/driving/VehiclePlayer.h"

#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/ImageWidget.h"
#include "game/driving/DrivingSupport.h"
#include "game/driving/TriggerScript.h"
#include "game/level/GameManager.h"
#include "packages/vehicle/CarController.h"

namespace fd {

// Ends a drive in two steps: the car's entry raises the fade image and records the vehicle, then
// PlayerOut trades the drive for the walking player and removes the volume. Whether NextParticle
// is set decides if the level carries on or goes into its success sequence.
void VehiclePlayer::Describe(TypeInfo<VehiclePlayer>& t) {
    FD_FIELD(t, GM);
    FD_FIELD(t, NextParticle);
    FD_FIELD(t, PlayerDropPos);
    FD_FIELD(t, PlayerVehicle);
    FD_FIELD(t, OnChild);
    FD_OP(t, PlayerOut);
}

void VehiclePlayer::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Car")) return;
    GM->FadeImage->Object().SetActive(true);
    // Kept in a field because PlayerOut runs later and gets no collider.
    PlayerVehicle = &other.Object();
    // The swap comes 0.5 s in, half a second ahead of FadeImageFalse.
    Schedule("PlayerOut", 0.5f);
    GM->Schedule("FadeImageFalse", 1.0f);
}

void VehiclePlayer::PlayerOut() {
    GameManager& gm = *GM;
    Require<ParticleSystem>().Stop();
    RequireOn<RigidBody>(PlayerVehicle).constraints = BodyConstraints::FreezeAll;
    CarController* car = &gm.RequireOn<CarController>(gm.CarPlayer);
    car->maxVolume = 0.0f;
    car->minVolume = 0.0f;
    car->SetEnabled(false);
    gm.MoveCamera->Object().SetActive(true);
    gm.DriveCamera->SetActive(false);
    gm.HideGameGUI();
    gm.Player->Object().SetActive(true);
    driving::MinimapFollow(gm, *gm.Player);
    driving::PlaceAt(*gm.Player, *PlayerDropPos);
    if (NextParticle) {
        NextParticle->SetActive(true);
        gm.Joystick->SetActive(true);
        gm.TrackPad->SetActive(true);
        for (const auto& child : OnChild) child->SetActive(true);
    } else {
        for (const auto& child : OnChild) child->SetActive(true);
        // Called directly, without the 1 s delay of the car's own exit. Its later steps are
        // scheduled on the controller, so they outlive this volume.
        driving::SuccessSequence(gm).StayinParking();
    }
    // Also drops a PlayerOut still pending from a second entry.
    GetWorld().Destroy(Object());
}

}  // namespace fd
