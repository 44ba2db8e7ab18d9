// The menu keeps no state of its own: the exit panel's visibility is its object's active flag, the
// menu's interactability the canvas group's flag.
#include "game/frontend/MainMenu.h"

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdvertisementManager.h"
#include "packages/share/AndroidBridge.h"

namespace fd {

// Runs the main menu's buttons and the share action. Awake hides Play and starts the sequence that
// brings it back; from then on the operations bound in Describe do the work through the canvases,
// the ad manager, the store and the world. The exit panel and the menu's CanvasGroup change as a
// pair: ShowExitCanvas opens one and switches off the other, and NOExit reverses both.
void MainMenu::Describe(TypeInfo<MainMenu>& t) {
    FD_FIELD(t, MainCanvas);
    FD_FIELD(t, ExitCanvas);
    FD_FIELD(t, playButton);
    FD_FIELD(t, LoadingAfterMenu);
    FD_FIELD(t, ButonClick);
    FD_OP(t, PlayLevel);
    FD_OP(t, ShowExitCanvas);
    FD_OP(t, NOExit);
    FD_OP(t, YesExit);
    FD_OP(t, Reset);
    FD_OP(t, RateUS);
    FD_OP(t, More);
    FD_OP(t, ButtonClickSound);
}

namespace {
AdvertisementManager& Ads() {
    return *AdvertisementManager::instance;
}
}  // namespace

void MainMenu::Awake() {
    // The wait in ShowPlayLater counts game time, so a time scale left at 0 would keep Play
    // hidden.
    GetWorld().SetTimeScale(1.0f);
    playButton->SetActive(false);
    StartSequence(ShowPlayLater());
}

Sequence MainMenu::ShowPlayLater() {
    co_await Wait(cPlayHoldSeconds);
    playButton->SetActive(true);
}

void MainMenu::Update() {
    // The key reads as pressed on every frame it is held; testing the panel's own flag keeps the
    // ad call and the click from repeating each frame.
    if (GetWorld().GetInput().GetButton(InputButton::Back) && !ExitCanvas->Object().ActiveSelf())
        ShowExitCanvas();
}

void MainMenu::SetMenuInteractable(bool on) {
    RequireOn<CanvasGroup>(MainCanvas).interactable = on;
}

void MainMenu::PlayLevel() {
    ButtonClickSound();
    Ads().MainStart();
    // No scene is loaded here: Play only switches on the overlay object.
    LoadingAfterMenu->SetActive(true);
}

void MainMenu::ShowExitCanvas() {
    Ads().MainExit();
    ButtonClickSound();
    ExitCanvas->Object().SetActive(true);
    SetMenuInteractable(false);
}

void MainMenu::NOExit() {
    ButtonClickSound();
    ExitCanvas->Object().SetActive(false);
    SetMenuInteractable(true);
}

void MainMenu::YesExit() {
    ButtonClickSound();
    GetWorld().RequestQuit();
}

void MainMenu::Reset() {
    ButtonClickSound();
    // Clears every key, level progress and mode unlocks included, and unlike the grids' reset
    // loads no scene.
    Store().DeleteAll();
}

void MainMenu::RateUS() {
    ButtonClickSound();
    Ads().RateUs();
}

void MainMenu::More() {
    Ads().MoreGames();
}

void MainMenu::ButtonClickSound() {
    Require<AudioSource>().PlayOneShot(ButonClick, 1.0f);
}

void ShareScript::shareText() {
    World& world = GetWorld();
    share::JavaObject intent(world, std::string(share::cIntentClass));
    const share::JavaClass intentClass(world, std::string(share::cIntentClass));
    intent.Call("setAction", intentClass.GetStaticText("ACTION_SEND"));
    intent.Call("setType", std::string("text/plain"));
    share::JavaObject activity =
        share::JavaClass(world, std::string(share::cPlayerClass)).GetStaticObject("currentActivity");
    activity.Call("startActivity", intent);
}

}  // namespace fd
