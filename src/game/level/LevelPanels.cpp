// The level's panels. The success camera is the first child of the chosen player; the success panel
// swaps the top banner for the success banner, and leaving the scene swaps them back.
#include "game/level/LevelPanels.h"

#include <string>

#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "game/ads/AdvertisementManager.h"
#include "game/level/DialogueLines.h"
#include "game/level/GameManager.h"
#include "game/level/PlayerActive.h"
#include "packages/ads/BannerView.h"

namespace fd {

namespace {

// Opens and closes the level's panels by switching the object behind each image, and keeps the
// rest of the level in step. Success, failure, skip and pause all hide the on-screen buttons,
// disable the driving canvas and freeze the car; Resume undoes this in full only for a player in
// the car. Controls and score are reached through the GameManager, which holds the state these
// methods share.
void Show(const Ref<ImageWidget>& panel, bool on) {
    panel->Object().SetActive(on);
}

AdvertisementManager& Ads(const GameManager& gm) {
    return AdvertisementManager::Of(gm.GetWorld());
}

// Turns a null banner into a MissingReference that names the field, instead of a null dereference.
ads::BannerView& Banner(const std::shared_ptr<ads::BannerView>& banner, const char* field) {
    if (!banner) throw MissingReference(std::string("missing reference: AdvertisementManager.") + field);
    return *banner;
}

// Reads `activeplayer` directly, so PlayerActive must have made its choice before this is called.
Transform& SuccessCamera(const GameManager& gm) {
    return gm.Require<PlayerActive>().activeplayer->GetChild(0);
}

}  // namespace

void LevelPanels::BackKey() {
    if (mGm.GetWorld().GetInput().GetButton(InputButton::Back) && !mGm.PauseBox->Object().ActiveSelf())
        Show(mGm.PauseBox, true);
}

void LevelPanels::RestoreMenuBanner() {
    AdvertisementManager& ads = Ads(mGm);
    Banner(ads.bannerView, "bannerView").Show();
    Banner(ads.successBannerView, "successBannerView").Hide();
}

// ------------------------------------------------------------------ the task box

void LevelPanels::ShowInfoBox() {
    Show(mGm.InfoBox, true);
}
void LevelPanels::HideInfoBox() {
    Show(mGm.InfoBox, false);
}

void LevelPanels::InfoOK() {
    // The level number's parity picks the ad call, as in LevelFlow::AdsCode: level 3 takes
    // StartInstuctions1, level 4 StartInstuctions.
    if (mGm.ID % 2 != 0)
        Ads(mGm).StartInstuctions1();
    else
        Ads(mGm).StartInstuctions();
    mGm.ButtonClickSound();
    HideInfoBox();
    mGm.ShowCanvas();
}

// ------------------------------------------------------------------ success

void LevelPanels::OnSuccessCam() {
    SuccessCamera(mGm).Object().SetActive(true);
    mGm.MoveCamera->Object().SetActive(false);
    mGm.HideCanvas();
}

// The buttons hidden by OnSuccessCam stay hidden here; ShowCanvas is what brings them back.
void LevelPanels::OffSuccessCam() {
    SuccessCamera(mGm).Object().SetActive(false);
    mGm.MoveCamera->Object().SetActive(true);
}

void LevelPanels::ShowSuccessBox() {
    // LevelFlow::RecordBeforeLeaving tests this flag; without it, a Next pressed before
    // LevelComplete has run would leave the level unrecorded.
    mGm.successbool = true;
    mGm.DebugLog("After Success" + std::to_string(mGm.ID));
    if (mGm.ID == GameManager::cLastLevel) {
        Show(mGm.SuccessBoxFinal, true);
    } else {
        Show(mGm.SuccessBox, true);
        Show(mGm.BannerIage, true);
        AdvertisementManager& ads = Ads(mGm);
        Banner(ads.bannerView, "bannerView").Hide();
        Banner(ads.successBannerView, "successBannerView").Show();
    }
    mGm.HideCanvas();
    mGm.DriveCanvas->SetEnabled(false);
    mGm.FreezPlayer();
    // Stored after the panel is shown: RewardTally counts up from the total it noted when enabled,
    // so a score stored earlier would leave it no growth to show.
    mGm.mFlow.AddLevelScore();
}

// ------------------------------------------------------------------ failure and the skip offer

void LevelPanels::StopPlay() {
    mGm.HideCanvas();
    mGm.DriveCanvas->SetEnabled(false);
    mGm.FreezPlayer();
    // A timer left running could reach zero and raise the failure panel over the skip offer.
    mGm.mControls.DisableLevelTimer();
}

void LevelPanels::ShowFailedBox() {
    Show(mGm.FailedBox, true);
    StopPlay();
}

void LevelPanels::SkipWindow() {
    // The test is the image component's enabled flag, not whether the panel is showing.
    if (mGm.FailedBox->IsEnabled()) Show(mGm.FailedBox, false);
    Show(mGm.SkipBox, true);
    StopPlay();
}

void LevelPanels::SkipYes() {
    mGm.ButtonClickSound();
    // Only the offer closes; the level stays stopped as StopPlay left it.
    Show(mGm.SkipBox, false);
}

void LevelPanels::SkipNO() {
    mGm.ButtonClickSound();
    Show(mGm.SkipBox, false);
    mGm.ShowFailedBox();
}

// ------------------------------------------------------------------ pause

void LevelPanels::Pause() {
    mGm.ButtonClickSound();
    Show(mGm.PauseBox, true);
    mGm.HideCanvas();
    mGm.DriveCanvas->SetEnabled(false);
    mGm.FreezPlayer();
}

void LevelPanels::Resume() {
    mGm.ButtonClickSound();
    Show(mGm.PauseBox, false);
    mGm.ShowCanvas();
    // Driving is inferred from the objects: car active, walking player inactive. On foot, the car
    // stays frozen and its canvas disabled.
    const bool driving = mGm.CarPlayer->ActiveSelf() && !mGm.Player->Object().ActiveSelf();
    if (driving) {
        mGm.DriveCanvas->SetEnabled(true);
        mGm.UnFreezPlayer();
    }
    // Pause leaves the time scale alone; this clears a stop made elsewhere, such as the 0 set by
    // ShowDriveControls.
    mGm.GetWorld().SetTimeScale(1.0f);
}

// ------------------------------------------------------------------ rating, fade, dialogue

void LevelPanels::RateUs() {
    mGm.ButtonClickSound();
    Ads(mGm).RateUs();
    Show(mGm.RateBox, false);
}

void LevelPanels::NoRate() {
    mGm.ButtonClickSound();
    Show(mGm.RateBox, false);
}

void LevelPanels::FadeImageFalse() {
    Show(mGm.FadeImage, false);
}

void LevelPanels::DialogueCheck() {
    mGm.ButtonClickSound();
    mGm.RequireOn<DialogueLines>(mGm.TriggerParticle).NextDialogue();
}

}  // namespace fd
