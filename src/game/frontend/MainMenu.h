// The main menu's buttons: Play through the loading overlay, the exit panel, reset, rating, more games,
// and the share button beside them.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

class Canvas;

/// Sits on an object that is active from the scene's start (so time is running again and the Play
/// hold-back counts from the scene's creation), with an AudioSource for the click. `MainCanvas`'s object
/// carries the CanvasGroup that the exit panel switches off; the exit panel lies outside it.
class MainMenu : public Component {
public:
    FD_COMPONENT(MainMenu)
    static void Describe(TypeInfo<MainMenu>& t);

    static constexpr double cPlayHoldSeconds = 3.0;

    Ref<Canvas> MainCanvas;
    Ref<Canvas> ExitCanvas;
    Ref<SceneObject> playButton;
    Ref<SceneObject> LoadingAfterMenu;
    AudioClip ButonClick;

    /// Time scale back to 1; Play hidden for its first 3 seconds.
    void Awake() override;
    /// The back key, held, opens the exit panel when it is not showing.
    void Update() override;

    void PlayLevel();
    void ShowExitCanvas();
    void NOExit();
    void YesExit();
    void Reset();
    void RateUS();
    void More();
    void ButtonClickSound();

private:
    Sequence ShowPlayLater();
    void SetMenuInteractable(bool on);
};

/// The share button: the platform's plain-text send action, with no text attached.
class ShareScript : public Component {
public:
    FD_COMPONENT(ShareScript)
    static void Describe(TypeInfo<ShareScript>& t) { FD_OP(t, shareText); }

    void shareText();
};

}  // namespace fd
