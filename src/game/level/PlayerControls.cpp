// The controls the level hub switches: objects shown and hidden, the driving canvas enabled or not.
#include "game/level/PlayerControls.h"

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "game/level/GameManager.h"
#include "game/level/SetTimer.h"

namespace fd {

void PlayerControls::HideCanvas() {
    mGm.ButonsCanvas->Object().SetActive(false);
    mGm.Joystick->SetActive(false);
    mGm.TrackPad->SetActive(false);
    mGm.SprintButton->SetActive(false);
}

void PlayerControls::ShowCanvas() {
    mGm.ButonsCanvas->Object().SetActive(true);
    // While the player sits in the car its object is inactive, so the walking controls stay hidden.
    if (mGm.Player->Object().ActiveSelf()) {
        mGm.Joystick->SetActive(true);
        mGm.TrackPad->SetActive(true);
        mGm.SprintButton->SetActive(true);
    }
}

void PlayerControls::HideGameGUI() {
    mGm.DriveCanvas->SetEnabled(false);
}
void PlayerControls::ShowGameGUI() {
    mGm.DriveCanvas->SetEnabled(true);
}

void PlayerControls::ShowDriveControls() {
    for (size_t i = 0; i < 3; ++i) mGm.ControlsButto.at(i)->Object().SetActive(true);
    mGm.DriveControlsPopup->Object().SetActive(true);
    mGm.GetWorld().SetTimeScale(0.0f);
}

void PlayerControls::HideDriveControls() {
    for (size_t i = 0; i < 3; ++i) mGm.ControlsButto.at(i)->Object().SetActive(false);
    mGm.DriveControlsPopup->Object().SetActive(false);
    mGm.GetWorld().SetTimeScale(1.0f);
}

void PlayerControls::FreezPlayer() {
    mGm.RequireOn<RigidBody>(mGm.CarPlayer).constraints = BodyConstraints::FreezeAll;
}

void PlayerControls::UnFreezPlayer() {
    mGm.RequireOn<RigidBody>(mGm.CarPlayer).constraints = BodyConstraints::None;
}

void PlayerControls::DisableLevelTimer() {
    if (SetTimer* timer = mGm.Player->Object().GetComponent<SetTimer>()) timer->SetEnabled(false);
}

}  // namespace fd
