// Entering the market.
#include "game/tasks/EnterMarket.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/ImageWidget.h"
#include "game/level/GameManager.h"
#include "game/tasks/TaskSupport.h"

namespace fd {

void EnterMarket::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    GameManager& gm = RequireOn<GameManager>(GameManage);
    gm.FadeImage->Object().SetActive(true);
    // The market is switched on before the player is moved there, so they do not arrive in an
    // inactive place.
    Market->SetActive(true);
    NextParticle->SetActive(true);
    Transform& player = other.GetTransform();
    player.SetPosition(PlayerPos->Position());
    player.SetRotation(PlayerPos->Rotation());
    // Scheduled on the controller because this entrance is about to be removed and would take its
    // own pending calls with it.
    gm.Schedule("FadeImageFalse", 1.0f);
    DestroyThisObject();
}

void EnterMarket::DestroyThisObject() {
    // With two elements, the first two lines take effect and the third stops before Destroy.
    ElementOf(*this, EnvObject, 0)->SetActive(false);
    ElementOf(*this, EnvObject, 1)->SetActive(true);
    ElementOf(*this, EnvObject, 2)->SetActive(true);
    GetWorld().Destroy(Object());
}

}  // namespace fd
