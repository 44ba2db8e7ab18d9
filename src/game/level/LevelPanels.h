// The level hub's panels: the task box, success, failure, skip, pause and rating panels, the success
// camera, the banners that go with them and the back key.
#pragma once

namespace fd {

class GameManager;

/// Works on its controller's fields; the controller's operations of the same names hand over to it.
/// A panel is an image widget whose object is shown and hidden.
class LevelPanels {
public:
    explicit LevelPanels(GameManager& gm) : mGm(gm) {}

    /// Every frame the back key is held and the pause panel is not up, it opens (nothing else).
    void BackKey();
    /// The menus get the top banner back when the level's scene goes.
    void RestoreMenuBanner();

    void ShowInfoBox();
    void HideInfoBox();
    void InfoOK();
    void OnSuccessCam();
    void OffSuccessCam();
    void ShowSuccessBox();
    void ShowFailedBox();
    void SkipWindow();
    void SkipYes();
    void SkipNO();
    void Pause();
    void Resume();
    void RateUs();
    void NoRate();
    void FadeImageFalse();
    void DialogueCheck();

private:
    /// The failure and skip panels stop the level: controls away, the car held, the timer stopped.
    void StopPlay();

    GameManager& mGm;
};

}  // namespace fd
