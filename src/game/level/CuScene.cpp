// Caption 0, caption 1, then the cut scene's objects go and the task panel comes up.
#include "game/level/CuScene.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/level/GameManager.h"

namespace fd {

namespace {
/// The controller on the same object, looked up again at each use.
GameManager& Controller(const CuScene& self) {
    return self.Require<GameManager>();
}
}  // namespace

void CuScene::Awake() {
    StartSequence(Play(seconds));
}

Sequence CuScene::Play(int captionSeconds) {
    Controller(*this).HideCanvas();
    Controller(*this).DriveCanvas->SetEnabled(false);
    InfoText.at(0)->Object().SetActive(true);
    co_await Wait(captionSeconds);
    InfoText.at(1)->Object().SetActive(true);
    InfoText.at(0)->Object().SetActive(false);
    co_await Wait(captionSeconds);
    CutSceneData.at(0)->SetActive(false);
    CutSceneData.at(1)->SetActive(false);
    GameManager& gm = Controller(*this);
    gm.InfoBox->Object().SetActive(true);
    gm.HideCanvas();
    gm.DriveCanvas->SetEnabled(false);
    gm.ParkingObj.at(0)->Object().SetActive(true);
}

}  // namespace fd
