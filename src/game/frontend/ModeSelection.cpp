// The locks are tested every frame, so an unlock made while the screen is open shows on the next frame.
#include "game/frontend/ModeSelection.h"

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "game/ads/AdsSystem.h"

namespace fd {

// Records the chosen mode, loads its scene, and lifts the two mode locks in return for rewarded
// videos. A mode button writes Modes and then calls LoadNextScene, which looks the scene up
// through SceneOfMode. A watch button goes through AskForVideo, whose later answer runs a reward
// operation; that writes 1 under a lock's key, and Update hides the lock picture when it next
// reads the key. The store is thus the only link between reward and lock.
void ModeSelection::Describe(TypeInfo<ModeSelection>& t) {
    FD_FIELD(t, lockimage);
    FD_FIELD(t, lockimage1);
    FD_FIELD(t, WatchVideoCanvas);
    FD_FIELD(t, WatchVideoCanvas1);
    FD_FIELD(t, NotAvail);
    FD_FIELD(t, modeskey);
    FD_FIELD(t, modeskey1);
    FD_OP(t, InDoor);
    FD_OP(t, OutDoor);
    FD_OP(t, Free);
    FD_OP(t, LoadNextScene);
    FD_OP(t, WatchVideocanvas);
    FD_OP(t, WatchVideocanvas1);
    FD_OP(t, WatchVideoButton);
    FD_OP(t, WatchVideoButton1);
    FD_OP(t, ShowRewardedAd);
    FD_OP(t, ShowRewardedAd1);
    FD_OP(t, NotWatch);
    FD_OP(t, IfVideoWatch);
    FD_OP(t, IfVideoWatch1);
    FD_OP(t, IfVideoNotWatched);
    FD_OP(t, NotAvailoff);
    FD_OP(t, onRewardedVideoCompleted);
}

// GamePlay::LevelSelect uses this mapping too. Mode 0, before any choice, and unknown numbers give
// an empty name, which callers test for and then load nothing.
const char* ModeSelection::SceneOfMode(int mode) {
    switch (mode) {
        case 1:
            return "LevelSelector";
        case 2:
            return "LevelSelectorOutdoor";
        case 3:
            return "MainScene";
        default:
            return "";
    }
}

void ModeSelection::Awake() {
    NotAvail->SetActive(false);
}

void ModeSelection::Update() {
    if (GetWorld().GetInput().GetButton(InputButton::Back)) GetWorld().LoadScene("Inappurchase");
    // Only the exact value 1 hides a lock, and nothing here shows it again, so a key cleared while
    // the screen is open leaves the picture hidden.
    if (Store().GetInt(modeskey) == 1) lockimage->Object().SetActive(false);
    if (Store().GetInt(modeskey1) == 1) lockimage1->Object().SetActive(false);
}

void ModeSelection::InDoor() {
    // Must be set before LoadNextScene, which takes no argument and reads the mode back from the
    // world.
    Modes.In(GetWorld()) = 1;
    LoadNextScene();
}

void ModeSelection::OutDoor() {
    Modes.In(GetWorld()) = 2;
    LoadNextScene();
}

void ModeSelection::Free() {
    Modes.In(GetWorld()) = 3;
    LoadNextScene();
}

void ModeSelection::LoadNextScene() {
    if (const std::string scene = SceneOfMode(Modes.In(GetWorld())); !scene.empty())
        GetWorld().LoadScene(scene);
}

void ModeSelection::WatchVideocanvas() {
    WatchVideoCanvas->Object().SetActive(true);
}

void ModeSelection::WatchVideocanvas1() {
    WatchVideoCanvas1->Object().SetActive(true);
}

// The reward name is kept as a bare pointer until the video answers, so pass a string literal or
// something that lives as long.
void ModeSelection::AskForVideo(void (ModeSelection::*reward)(), const char* rewardName) {
    Ref<ModeSelection> self(this);
    AdsSystem::Of(GetWorld()).Video().ShowRewarded([self, reward, rewardName](ads::VideoResult result) {
        // The answer comes frames later; the screen may have gone since.
        ModeSelection* screen = self.Get();
        if (!screen) return;
        switch (result) {
            case ads::VideoResult::Finished:
                screen->GetWorld().Guard(*screen, rewardName, [&] { (screen->*reward)(); });
                break;
            case ads::VideoResult::NotAvailable:
                screen->GetWorld().Guard(*screen, "IfVideoNotWatched", [&] { screen->IfVideoNotWatched(); });
                break;
            case ads::VideoResult::Skipped:
                break;  // no reward; the offer stays open for another try or No
        }
    });
}

void ModeSelection::WatchVideoButton() {
    // The suffixes cross over: this button's reward is IfVideoWatch1, which writes modeskey,
    // closes WatchVideoCanvas and so frees lockimage. Pairing them by name would lift the other
    // lock.
    AskForVideo(&ModeSelection::IfVideoWatch1, "IfVideoWatch1");
}

void ModeSelection::WatchVideoButton1() {
    AskForVideo(&ModeSelection::IfVideoWatch, "IfVideoWatch");
}

// Serves both offers, so it closes both panels without asking which one is open.
void ModeSelection::NotWatch() {
    WatchVideoCanvas->Object().SetActive(false);
    WatchVideoCanvas1->Object().SetActive(false);
}

void ModeSelection::IfVideoWatch() {
    Store().SetInt(modeskey1, 1);
    WatchVideoCanvas1->Object().SetActive(false);
}

void ModeSelection::IfVideoWatch1() {
    WatchVideoCanvas->Object().SetActive(false);
    Store().SetInt(modeskey, 1);
}

// The offer panel stays open behind this notice until NotAvailoff closes them together.
void ModeSelection::IfVideoNotWatched() {
    NotAvail->SetActive(true);
}

void ModeSelection::NotAvailoff() {
    NotAvail->SetActive(false);
    WatchVideoCanvas1->Object().SetActive(false);
    WatchVideoCanvas->Object().SetActive(false);
}

void ModeSelection::onRewardedVideoCompleted() {
    if (Store().GetInt(modeskey) == 1) IfVideoWatch();
    if (Store().GetInt(modeskey1) == 1) IfVideoWatch1();
}

}  // namespace fd
