// The level's start and end: the task texts and staging table by level number, the score, the
// progress records and the scene changes out of the level.
#include "game/level/LevelFlow.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/TextLabel.h"
#include "game/StoreKeys.h"
#include "game/ads/AdvertisementManager.h"
#include "game/frontend/ModeSelection.h"
#include "game/level/CLProgress.h"
#include "game/level/CLProgress1.h"
#include "game/level/GameManager.h"

namespace fd {

namespace {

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

/// a + b held to the int range: stored values come from a file a person can edit.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

AdvertisementManager& Ads(const GameManager& gm) {
    return AdvertisementManager::Of(gm.GetWorld());
}

}  // namespace

// ------------------------------------------------------------------ start and staging

void LevelFlow::LoadLevel() {
    const int id = mGm.ID;
    if (id < 0 || id >= static_cast<int>(cTaskTexts.size())) {
        // 20 after the last level: nothing plays, as it should. Any other number is a stored value
        // gone wrong, and the player would otherwise face an empty level without a word.
        if (id != static_cast<int>(cTaskTexts.size()))
            mGm.GetWorld().GetLog().Warning("no level matches level number " + std::to_string(id) +
                                            " (levels are 0 to " + std::to_string(cTaskTexts.size() - 1) +
                                            "); no level is shown");
        return;
    }
    if (id == cDoorBellLevel) mGm.PlaySound(mGm.DoorBell, 1.0f);
    mGm.Levels.at(static_cast<size_t>(id))->SetActive(true);
    mGm.InfoText->SetText(cTaskTexts[static_cast<size_t>(id)]);
}

void LevelFlow::PlayerPosiTion() {
    if (mGm.ID < 0 || mGm.ID > GameManager::cLastLevel) return;
    const auto level = static_cast<size_t>(mGm.ID);
    PlaceAt(*mGm.Player, *mGm.PlayerSpawnPosition.at(level));
    const StagingRow row = StagingFor(mGm.ID);
    if (row.carPosition) {
        // The car is switched on before it is moved.
        mGm.CarPlayer->SetActive(true);
        PlaceAt(mGm.CarPlayer->GetTransform(),
                mGm.CarPosition.at(static_cast<size_t>(*row.carPosition))->GetTransform());
    }
    for (int bag : row.handBags) mGm.HandBags.at(static_cast<size_t>(bag))->SetActive(true);
    if (row.envObject2) mGm.EnvObjects.at(2)->SetActive(true);
}

// ------------------------------------------------------------------ the level won

void LevelFlow::AddLevelScore() {
    // The score read at level start, so a second success in the same scene stores the same total.
    mGm.Store().SetInt(keys::TotalScore, SaturatingAdd(mGm.T_Score, cScorePerLevel));
}

void LevelFlow::LevelComplete() {
    // A quick Next or replay recorded the level already; this run is the one scheduled behind it.
    if (mRecordedOnPress) return;
    AdsCode();
    LevelUP();
    mLevelRecorded = true;
}

void LevelFlow::RecordBeforeLeaving() {
    // The panel opens a second before the level is recorded; leaving in that second must not lose it.
    if (!mGm.successbool || mLevelRecorded) return;
    LevelComplete();
    mRecordedOnPress = true;
}

void LevelFlow::AdsCode() {
    if (mGm.ID % 2 != 0)
        Ads(mGm).Combination2();
    else
        Ads(mGm).Combination1();
}

void LevelFlow::LevelUP() {
    mGm.Require<CLProgress>().UpdateLevel(mGm.key, mGm.ID);
    // A level chosen on the outdoor grid moves that grid on too, so it unlocks in order like the indoor one.
    if (ModeSelection::Modes.In(mGm.GetWorld()) == 2)
        mGm.Require<CLProgress1>().UpdateLevel(mGm.key1, mGm.ID);
}

// ------------------------------------------------------------------ leaving

void LevelFlow::SuccessNext() {
    if (mGm.ID < 0) return;
    RecordBeforeLeaving();
    mGm.GetWorld().LoadScene("LevelSelector");
    if (mGm.ID == 9) mGm.Store().SetInt(keys::Unlocked, 1);
}

void LevelFlow::SuccessRestart() {
    RecordBeforeLeaving();
    mGm.Require<CLProgress>().UpdateLevel(mGm.key, SaturatingAdd(mGm.ID, -1));
    mGm.ButtonClickSound();
    mGm.GetWorld().LoadScene("MainScene");
}

void LevelFlow::Restart() {
    Ads(mGm).Restart();
    mGm.ButtonClickSound();
    mGm.GetWorld().LoadScene("MainScene");
}

void LevelFlow::Home() {
    Ads(mGm).MainMenu();
    mGm.ButtonClickSound();
    mGm.GetWorld().LoadScene("MainMenu");
}

}  // namespace fd
