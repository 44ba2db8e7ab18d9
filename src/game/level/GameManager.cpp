// The level controller: its type table, its creation, and each operation handed to the part that does it.
#include "game/level/GameManager.h"

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/StoreKeys.h"
#include "game/level/CuScene.h"
#include "game/level/PlayerActive.h"

namespace fd {

// Starts a level and then passes calls on: Awake reads the level number and score from the store,
// stages the level and puts the controls away. After that the operations hand over to the level
// flow, the panels, the controls or the promotions, while the sounds are played here. The parts
// are built on this controller and work with its fields as shared state. The scene binds by the
// names registered here, so renaming one, odd spelling included, breaks its binding unless the
// scene changes too.
void GameManager::Describe(TypeInfo<GameManager>& t) {
    FD_FIELD(t, ID);
    FD_FIELD(t, T_Score);
    FD_FIELD(t, Levels);
    FD_FIELD(t, Player);
    FD_FIELD(t, PlayerSpawnPosition);
    FD_FIELD(t, ParkingObj);
    FD_FIELD(t, Parking);
    FD_FIELD(t, ParkingPosition);
    FD_FIELD(t, LevelStartParticle);
    FD_FIELD(t, EnvObjects);
    FD_FIELD(t, Joystick);
    FD_FIELD(t, TrackPad);
    FD_FIELD(t, SprintButton);
    FD_FIELD(t, TriggerParticle);
    FD_FIELD(t, PlayerDropPosition);
    FD_FIELD(t, CarPlayer);
    FD_FIELD(t, CarPosition);
    FD_FIELD(t, HandBags);
    FD_FIELD(t, RotateCamera);
    FD_FIELD(t, DriveCamera);
    FD_FIELD(t, MoveCamera);
    FD_FIELD(t, ParkingFill);
    FD_FIELD(t, SuccessBoxFinal);
    FD_FIELD(t, SuccessBox);
    FD_FIELD(t, FailedBox);
    FD_FIELD(t, PauseBox);
    FD_FIELD(t, SkipBox);
    FD_FIELD(t, RateBox);
    FD_FIELD(t, InfoBox);
    FD_FIELD(t, DriveControlsPopup);
    FD_FIELD(t, MiniMap);
    FD_FIELD(t, FadeImage);
    FD_FIELD(t, BannerIage);
    FD_FIELD(t, InfoText);
    FD_FIELD(t, HealthText);
    FD_FIELD(t, ScoreText);
    FD_FIELD(t, DriveCanvas);
    FD_FIELD(t, levelup);
    FD_FIELD(t, ControlsButto);
    FD_FIELD(t, HealthPanel);
    FD_FIELD(t, ButonsCanvas);
    FD_FIELD(t, PlayerHealth);
    FD_FIELD(t, LowHealth);
    FD_FIELD(t, successbool);
    FD_FIELD(t, stopbool);
    FD_FIELD(t, HornSound);
    FD_FIELD(t, ButtonSound);
    FD_FIELD(t, DoorBell);
    FD_FIELD(t, PlayerMaterial);
    FD_OP(t, LoadLevel);
    FD_OP(t, PlayerPosiTion);
    FD_OP(t, ShowInfoBox);
    FD_OP(t, HideInfoBox);
    FD_OP(t, InfoOK);
    FD_OP(t, HideCanvas);
    FD_OP(t, ShowCanvas);
    FD_OP(t, HideGameGUI);
    FD_OP(t, ShowGameGUI);
    FD_OP(t, ShowDriveControls);
    FD_OP(t, HideDriveControls);
    FD_OP(t, FreezPlayer);
    FD_OP(t, UnFreezPlayer);
    FD_OP(t, OnSuccessCam);
    FD_OP(t, OffSuccessCam);
    FD_OP(t, ShowSuccessBox);
    FD_OP(t, LevelComplete);
    FD_OP(t, AdsCode);
    FD_OP(t, LevelUP);
    FD_OP(t, SuccessNext);
    FD_OP(t, SuccessRestart);
    FD_OP(t, ShowFailedBox);
    FD_OP(t, SkipWindow);
    FD_OP(t, SkipYes);
    FD_OP(t, SkipNO);
    FD_OP(t, Pause);
    FD_OP(t, Resume);
    FD_OP(t, Restart);
    FD_OP(t, Home);
    FD_OP(t, RateUs);
    FD_OP(t, NoRate);
    FD_OP(t, ButtonClickSound);
    FD_OP(t, HornPlay);
    FD_OP(t, FadeImageFalse);
    FD_OP(t, DialogueCheck);
    FD_OP(t, Promo1);
    FD_OP(t, Promo2);
    FD_OP(t, Promo3);
}

// ------------------------------------------------------------------ creation and engine events

void GameManager::Awake() {
    // Set before the level is staged, so whatever the calls below bring to life can already find
    // this controller through Instance.
    Instance.In(GetWorld()) = this;
    successbool = false;
    // The time scale belongs to the world, not to this component, so a value of 0 left by an open
    // panel would otherwise hold the new level still.
    GetWorld().SetTimeScale(1.0f);
    ID = Store().GetInt(key);
    ID1 = Store().GetInt(key1);
    Player = Require<PlayerActive>().ActivePlayer();
    PlayerHealth = 5;
    // All levels go off before LoadLevel brings one on: a level left active in the scene would
    // stand beside the chosen one, and running this loop later would switch the chosen one off.
    for (auto& level : Levels) level->SetActive(false);
    LoadLevel();
    PlayerPosiTion();
    T_Score = Store().GetInt(keys::TotalScore);
    // A level that opens with a cut scene (its CuScene is on this object by now: the level root came
    // on above) has the cut scene hand over to the task panel when it ends; a panel shown now would
    // stand under the captions with an OK nobody can press.
    if (!GetComponent<CuScene>()) ShowInfoBox();
    // Done with or without a cut scene. CuScene ends with the same two steps, so both ways of
    // starting reach the task panel with the controls away.
    HideCanvas();
    DriveCanvas->SetEnabled(false);
    // Written once from the stored score; Update does not refresh it, so a later change of T_Score
    // needs its own SetText.
    ScoreText->SetText(std::to_string(T_Score));
}

void GameManager::Update() {
    mPanels.BackKey();
}

void GameManager::OnDestroy() {
    // Tied to the end of the component and not to Home or Restart, so those need not each remember
    // it.
    mPanels.RestoreMenuBanner();
}

// ------------------------------------------------------------------ the level flow

void GameManager::LoadLevel() {
    mFlow.LoadLevel();
}
void GameManager::PlayerPosiTion() {
    mFlow.PlayerPosiTion();
}
void GameManager::LevelComplete() {
    mFlow.LevelComplete();
}
void GameManager::AdsCode() {
    mFlow.AdsCode();
}
void GameManager::LevelUP() {
    mFlow.LevelUP();
}
void GameManager::SuccessNext() {
    mFlow.SuccessNext();
}
void GameManager::SuccessRestart() {
    mFlow.SuccessRestart();
}
void GameManager::Restart() {
    mFlow.Restart();
}
void GameManager::Home() {
    mFlow.Home();
}

// ------------------------------------------------------------------ the panels

void GameManager::ShowInfoBox() {
    // CuScene switches InfoBox on by itself instead of calling this, so a change to how the task
    // panel opens has to be made there as well.
    mPanels.ShowInfoBox();
}
void GameManager::HideInfoBox() {
    mPanels.HideInfoBox();
}
void GameManager::InfoOK() {
    mPanels.InfoOK();
}
void GameManager::OnSuccessCam() {
    mPanels.OnSuccessCam();
}
void GameManager::OffSuccessCam() {
    mPanels.OffSuccessCam();
}
void GameManager::ShowSuccessBox() {
    mPanels.ShowSuccessBox();
}
void GameManager::ShowFailedBox() {
    mPanels.ShowFailedBox();
}
void GameManager::SkipWindow() {
    mPanels.SkipWindow();
}
void GameManager::SkipYes() {
    mPanels.SkipYes();
}
void GameManager::SkipNO() {
    mPanels.SkipNO();
}
void GameManager::Pause() {
    // The back key goes from Update straight to mPanels.BackKey, so code added here would not run
    // for it.
    mPanels.Pause();
}
void GameManager::Resume() {
    mPanels.Resume();
}
void GameManager::RateUs() {
    mPanels.RateUs();
}
void GameManager::NoRate() {
    mPanels.NoRate();
}
void GameManager::FadeImageFalse() {
    mPanels.FadeImageFalse();
}
void GameManager::DialogueCheck() {
    mPanels.DialogueCheck();
}

// ------------------------------------------------------------------ the player's controls

void GameManager::HideCanvas() {
    // Awake calls this and CuScene calls it twice, so it has to bear being repeated while the
    // controls are already hidden.
    mControls.HideCanvas();
}
void GameManager::ShowCanvas() {
    mControls.ShowCanvas();
}
void GameManager::HideGameGUI() {
    mControls.HideGameGUI();
}
void GameManager::ShowGameGUI() {
    mControls.ShowGameGUI();
}
void GameManager::ShowDriveControls() {
    // HudFit's Help also calls this when the player is in the car, and leaves holding game time to
    // it.
    mControls.ShowDriveControls();
}
void GameManager::HideDriveControls() {
    mControls.HideDriveControls();
}
void GameManager::FreezPlayer() {
    mControls.FreezPlayer();
}
void GameManager::UnFreezPlayer() {
    mControls.UnFreezPlayer();
}

// ------------------------------------------------------------------ sounds and promotions

void GameManager::PlaySound(const AudioClip& clip, float volume) {
    // The click and the horn share the one AudioSource on this object, looked up at each call;
    // volume is given per shot, 1.0 for the click and 0.8 for the horn.
    Require<AudioSource>().PlayOneShot(clip, volume);
}
void GameManager::ButtonClickSound() {
    PlaySound(ButtonSound, 1.0f);
}
void GameManager::HornPlay() {
    PlaySound(HornSound, 0.8f);
}

void GameManager::Promo1() {
    // Promotions are counted from 0, so Promo1 opens 0 and Promo3 opens 2.
    mPromotions.Open(0);
}
void GameManager::Promo2() {
    mPromotions.Open(1);
}
void GameManager::Promo3() {
    mPromotions.Open(2);
}

}  // namespace fd
