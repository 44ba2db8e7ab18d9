// The level hub's hold on the player's controls: the on-screen buttons, the walking controls, the
// driving canvas and its help popup, the car's freeze and the level timer.
#pragma once

namespace fd {

class GameManager;

/// Works on its controller's fields; the controller's operations of the same names hand over to it.
class PlayerControls {
public:
    explicit PlayerControls(GameManager& gm) : mGm(gm) {}

    void HideCanvas();
    /// The button canvas comes back; the walking controls only while the player is on foot.
    void ShowCanvas();
    void HideGameGUI();
    void ShowGameGUI();
    /// The driving help popup with its three buttons; game time stands still while it is up.
    void ShowDriveControls();
    void HideDriveControls();
    /// Both act on the car.
    void FreezPlayer();
    void UnFreezPlayer();
    /// Stops the player's level timer, when there is one.
    void DisableLevelTimer();

private:
    GameManager& mGm;
};

}  // namespace fd
