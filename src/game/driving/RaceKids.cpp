// The race itself is whatever the switched objects do; this only starts and times it.
#include "game/driving/RaceKids.h"

#include "engine/core/World.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/ImageWidget.h"
#include "game/driving/DrivingSupport.h"
#include "game/driving/TriggerScript.h"
#include "game/level/GameManager.h"

namespace fd {

void RaceKids::Describe(TypeInfo<RaceKids>& t) {
    FD_FIELD(t, GM);
    FD_FIELD(t, Player);
    FD_FIELD(t, PlayerKickPosition);
    FD_FIELD(t, NextParticle);
    FD_FIELD(t, Onobject);
    FD_FIELD(t, OffObject);
}

void RaceKids::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    Player = &other.Object();
    GM->FadeImage->Object().SetActive(true);
    Require<ParticleSystem>().Stop();
    driving::StopChildParticles(Object(), 4);
    // The race starts once.
    Require<BoxCollider>().SetEnabled(false);
    driving::PlaceAt(Player->GetTransform(), PlayerKickPosition->GetTransform());
    GameManager::Instance->Joystick->SetActive(false);
    GM->Schedule("FadeImageFalse", 1.0f);
    if (NextParticle) NextParticle->SetActive(true);
    // Exactly five pairs, whatever the arrays' lengths: a shorter array stops the start here.
    for (std::size_t i = 0; i < 5; ++i) {
        driving::Entry(*this, Onobject, i).SetActive(true);
        driving::Entry(*this, OffObject, i).SetActive(false);
    }
    driving::SuccessSequence(*GM).Schedule("StayinParking", 9.0f);
}

}  // namespace fd
