// The level controller's operations. Panels are image widgets whose objects are shown and hidden;
// the controller's sounds play once on the audio source of its own object.
#include "game/level/GameManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/BuildSettings.h"
#include "game/ads/AdvertisementManager.h"
#include "game/frontend/ModeSelection.h"
#include "game/level/CLProgress.h"
#include "game/level/CLProgress1.h"
#include "game/level/CuScene.h"
#include "game/level/PlayerActive.h"
#include "game/level/SetTimer.h"
#include "game/level/StoreKeys.h"
#include "game/tasks/PickCheckPoint.h"
#include "packages/ads/BannerView.h"

namespace fd {

Ref<GameManager> GameManager::Instance;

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

namespace {

void Show(const Ref<ImageWidget>& panel, bool on) {
    panel->Object().SetActive(on);
}

/// Place `what` at `where`: world position first, then world rotation; scale and parent stay.
void PlaceAt(Transform& what, const Transform& where) {
    what.SetPosition(where.Position());
    what.SetRotation(where.Rotation());
}

// Task texts by level number, exactly as the players read them.
constexpr std::array<const char*, 20> cTaskTexts = {
    "Good Morning!Go to the other room and wake up the kids",
    " Go to the Kitchen and make breakfast for kids",
    "See off the kids to bus and Clean the House",
    "Pick the Laundry Basket and Clothes and take them to Washing Machine",
    "Put Clothes in Washing Machine and Water the Plants",
    "Take Your Car and Go to Shopping",
    "Buy the groceries for home and kids",
    "Take Your Shopping bag and Come Back Home",
    "Take your Bags in and have some refreshment",
    "Prepare a lunch for kids before they get back from school",
    "Get some food for kids and Help them in HomeWork",
    "Door Bell is ringing see who's out there",
    "Kids are waiting outside. Go and take them to park.",
    "Go to kids and see what they are upto.",
    "Enjoy and Play Football with kids.",
    "Cheer up kids for healthy activity.",
    "Take your kids back to home.",
    "Celebrate a house party.",
    "Clean the mess after house party.",
    "Ask kids about there day and clean the kitchen mess.",
};

constexpr int cDoorBellLevel = 11;
constexpr int cLastLevel = 19;
constexpr int cScorePerLevel = 500;

/// What staging does for one level: the car's starting point (if any) and the props switched on.
struct StagingRow {
    std::optional<int> carPosition;
    std::vector<int> handBags;
    bool envObject2 = false;
};

StagingRow StagingFor(int level) {
    switch (level) {
        case 0:
            return {std::nullopt, {}, true};
        case 2:
            return {std::nullopt, {2, 3}, false};
        case 5:
            return {0, {}, false};
        case 7:
            return {1, {0, 1}, false};
        case 8:
            return {std::nullopt, {0, 1}, false};
        case 12:
            return {4, {}, false};
        case 16:
            return {5, {}, false};
        default:
            return {};
    }
}

bool IsOdd(int n) {
    return n % 2 != 0;
}

/// a + b held to the int range: stored values come from a file a person can edit.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

AdvertisementManager& Ads() {
    return *AdvertisementManager::instance;
}

ads::BannerView& Banner(const std::shared_ptr<ads::BannerView>& banner, const char* field) {
    if (!banner) throw MissingReference(std::string("missing reference: AdvertisementManager.") + field);
    return *banner;
}

}  // namespace

// ------------------------------------------------------------------ creation and level start

void GameManager::Awake() {
    Instance = this;
    successbool = false;
    GetWorld().SetTimeScale(1.0f);
    ID = Store().GetInt(key);
    ID1 = Store().GetInt(key1);
    Player = Require<PlayerActive>().ActivePlayer();
    PlayerHealth = 5;
    for (auto& level : Levels) level->SetActive(false);
    LoadLevel();
    PlayerPosiTion();
    T_Score = Store().GetInt(keys::TotalScore);
    // A level that opens with a cut scene (its CuScene is on this object by now: the level root came
    // on above) has the cut scene hand over to the task panel when it ends; a panel shown now would
    // stand under the captions with an OK nobody can press.
    if (!GetComponent<CuScene>()) ShowInfoBox();
    HideCanvas();
    DriveCanvas->SetEnabled(false);
    ScoreText->SetText(std::to_string(T_Score));
}

void GameManager::LoadLevel() {
    if (ID < 0 || ID >= static_cast<int>(cTaskTexts.size())) {
        // 20 after the last level: nothing plays, as it should. Any other number is a stored value
        // gone wrong, and the player would otherwise face an empty level without a word.
        if (ID != static_cast<int>(cTaskTexts.size()))
            GetWorld().GetLog().Warning("no level matches level number " + std::to_string(ID) +
                                        " (levels are 0 to " + std::to_string(cTaskTexts.size() - 1) +
                                        "); no level is shown");
        return;
    }
    if (ID == cDoorBellLevel) PlaySound(DoorBell, 1.0f);
    Levels.at(static_cast<size_t>(ID))->SetActive(true);
    InfoText->SetText(cTaskTexts[static_cast<size_t>(ID)]);
}

// ------------------------------------------------------------------ staging

void GameManager::PlayerPosiTion() {
    if (ID < 0 || ID > cLastLevel) return;
    const auto level = static_cast<size_t>(ID);
    PlaceAt(*Player, *PlayerSpawnPosition.at(level));
    const StagingRow row = StagingFor(ID);
    if (row.carPosition) {
        // The car is switched on before it is moved.
        CarPlayer->SetActive(true);
        PlaceAt(CarPlayer->GetTransform(),
                CarPosition.at(static_cast<size_t>(*row.carPosition))->GetTransform());
    }
    for (int bag : row.handBags) HandBags.at(static_cast<size_t>(bag))->SetActive(true);
    if (row.envObject2) EnvObjects.at(2)->SetActive(true);
}

void GameManager::Update() {
    // The back key: every frame it is held and the pause panel is not up, open it (nothing else).
    if (GetWorld().GetInput().GetButton(InputButton::Back) && !PauseBox->Object().ActiveSelf())
        Show(PauseBox, true);
}

void GameManager::OnDestroy() {
    AdvertisementManager& ads = Ads();
    Banner(ads.bannerView, "bannerView").Show();
    Banner(ads.successBannerView, "successBannerView").Hide();
}

// ------------------------------------------------------------------ task panel and controls

void GameManager::ShowInfoBox() {
    Show(InfoBox, true);
}
void GameManager::HideInfoBox() {
    Show(InfoBox, false);
}

void GameManager::InfoOK() {
    if (IsOdd(ID))
        Ads().StartInstuctions1();
    else
        Ads().StartInstuctions();
    ButtonClickSound();
    HideInfoBox();
    ShowCanvas();
}

void GameManager::HideCanvas() {
    ButonsCanvas->Object().SetActive(false);
    Joystick->SetActive(false);
    TrackPad->SetActive(false);
    SprintButton->SetActive(false);
}

void GameManager::ShowCanvas() {
    ButonsCanvas->Object().SetActive(true);
    // While the player sits in the car its object is inactive, so the walking controls stay hidden.
    if (Player->Object().ActiveSelf()) {
        Joystick->SetActive(true);
        TrackPad->SetActive(true);
        SprintButton->SetActive(true);
    }
}

void GameManager::HideGameGUI() {
    DriveCanvas->SetEnabled(false);
}
void GameManager::ShowGameGUI() {
    DriveCanvas->SetEnabled(true);
}

void GameManager::ShowDriveControls() {
    for (size_t i = 0; i < 3; ++i) ControlsButto.at(i)->Object().SetActive(true);
    Show(DriveControlsPopup, true);
    GetWorld().SetTimeScale(0.0f);
}

void GameManager::HideDriveControls() {
    for (size_t i = 0; i < 3; ++i) ControlsButto.at(i)->Object().SetActive(false);
    Show(DriveControlsPopup, false);
    GetWorld().SetTimeScale(1.0f);
}

// ------------------------------------------------------------------ car freeze (both act on the car)

void GameManager::FreezPlayer() {
    RequireOn<RigidBody>(CarPlayer).constraints = BodyConstraints::FreezeAll;
}

void GameManager::UnFreezPlayer() {
    RequireOn<RigidBody>(CarPlayer).constraints = BodyConstraints::None;
}

// ------------------------------------------------------------------ success

namespace {
Transform& SuccessCamera(const GameManager& gm) {
    return gm.Require<PlayerActive>().activeplayer->GetChild(0);
}
}  // namespace

void GameManager::OnSuccessCam() {
    SuccessCamera(*this).Object().SetActive(true);
    MoveCamera->Object().SetActive(false);
    HideCanvas();
}

void GameManager::OffSuccessCam() {
    SuccessCamera(*this).Object().SetActive(false);
    MoveCamera->Object().SetActive(true);
}

void GameManager::ShowSuccessBox() {
    successbool = true;
    DebugLog("After Success" + std::to_string(ID));
    if (ID == cLastLevel) {
        Show(SuccessBoxFinal, true);
    } else {
        Show(SuccessBox, true);
        Show(BannerIage, true);
        AdvertisementManager& ads = Ads();
        Banner(ads.bannerView, "bannerView").Hide();
        Banner(ads.successBannerView, "successBannerView").Show();
    }
    HideCanvas();
    DriveCanvas->SetEnabled(false);
    FreezPlayer();
    // The score read at level start, so a second success in the same scene stores the same total.
    Store().SetInt(keys::TotalScore, SaturatingAdd(T_Score, cScorePerLevel));
}

void GameManager::LevelComplete() {
    // A quick Next or replay recorded the level already; this run is the one scheduled behind it.
    if (mRecordedOnPress) return;
    AdsCode();
    LevelUP();
    mLevelRecorded = true;
}

void GameManager::RecordBeforeLeaving() {
    // The panel opens a second before the level is recorded; leaving in that second must not lose it.
    if (!successbool || mLevelRecorded) return;
    LevelComplete();
    mRecordedOnPress = true;
}

void GameManager::AdsCode() {
    if (IsOdd(ID))
        Ads().Combination2();
    else
        Ads().Combination1();
}

void GameManager::LevelUP() {
    Require<CLProgress>().UpdateLevel(key, ID);
    // A level chosen on the outdoor grid moves that grid on too, so it unlocks in order like the indoor one.
    if (ModeSelection::Modes == 2) Require<CLProgress1>().UpdateLevel(key1, ID);
}

void GameManager::SuccessNext() {
    if (ID < 0) return;
    RecordBeforeLeaving();
    GetWorld().LoadScene("LevelSelector");
    if (ID == 9) Store().SetInt(keys::Unlocked, 1);
}

void GameManager::SuccessRestart() {
    RecordBeforeLeaving();
    Require<CLProgress>().UpdateLevel(key, SaturatingAdd(ID, -1));
    ButtonClickSound();
    GetWorld().LoadScene("MainScene");
}

// ------------------------------------------------------------------ failure and the skip offer

void GameManager::DisableLevelTimer() {
    if (SetTimer* timer = Player->Object().GetComponent<SetTimer>()) timer->SetEnabled(false);
}

void GameManager::ShowFailedBox() {
    Show(FailedBox, true);
    HideCanvas();
    DriveCanvas->SetEnabled(false);
    FreezPlayer();
    DisableLevelTimer();
}

void GameManager::SkipWindow() {
    // The test is the image component's enabled flag, not whether the panel is showing.
    if (FailedBox->IsEnabled()) Show(FailedBox, false);
    Show(SkipBox, true);
    HideCanvas();
    DriveCanvas->SetEnabled(false);
    FreezPlayer();
    DisableLevelTimer();
}

void GameManager::SkipYes() {
    ButtonClickSound();
    Show(SkipBox, false);
}

void GameManager::SkipNO() {
    ButtonClickSound();
    Show(SkipBox, false);
    ShowFailedBox();
}

// ------------------------------------------------------------------ pause and leaving

void GameManager::Pause() {
    ButtonClickSound();
    Show(PauseBox, true);
    HideCanvas();
    DriveCanvas->SetEnabled(false);
    FreezPlayer();
}

void GameManager::Resume() {
    ButtonClickSound();
    Show(PauseBox, false);
    ShowCanvas();
    const bool driving = CarPlayer->ActiveSelf() && !Player->Object().ActiveSelf();
    if (driving) {
        DriveCanvas->SetEnabled(true);
        UnFreezPlayer();
    }
    GetWorld().SetTimeScale(1.0f);
}

void GameManager::Restart() {
    Ads().Restart();
    ButtonClickSound();
    GetWorld().LoadScene("MainScene");
}

void GameManager::Home() {
    Ads().MainMenu();
    ButtonClickSound();
    GetWorld().LoadScene("MainMenu");
}

// ------------------------------------------------------------------ rating, sounds, small actions

void GameManager::RateUs() {
    ButtonClickSound();
    Ads().RateUs();
    Show(RateBox, false);
}

void GameManager::NoRate() {
    ButtonClickSound();
    Show(RateBox, false);
}

void GameManager::PlaySound(const AudioClip& clip, float volume) {
    Require<AudioSource>().PlayOneShot(clip, volume);
}

void GameManager::ButtonClickSound() {
    PlaySound(ButtonSound, 1.0f);
}
void GameManager::HornPlay() {
    PlaySound(HornSound, 0.8f);
}
void GameManager::FadeImageFalse() {
    Show(FadeImage, false);
}

void GameManager::DialogueCheck() {
    ButtonClickSound();
    RequireOn<PickCheckPoint>(TriggerParticle).NextDialogue();
}

void GameManager::OpenPromo(int index) {
    GetWorld().OpenURL("market://details?id=" +
                       BuildSettings::Get().promoPackages.at(static_cast<size_t>(index)));
}

void GameManager::Promo1() {
    OpenPromo(0);
}
void GameManager::Promo2() {
    OpenPromo(1);
}
void GameManager::Promo3() {
    OpenPromo(2);
}

}  // namespace fd
