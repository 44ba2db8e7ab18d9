// Both count real time: the success panel may sit over a game whose time is stopped.
#include "game/level/RewardTally.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/level/GameManager.h"

namespace fd {

// Animates the stored total on the success panel and times the rating panel. RewardTally notes the
// total when enabled, then polls the store each frame and starts its clock once the value differs.
// RatePrompt decides on enabling whether to wait at all, and its Update only runs out the delay.
int RewardTally::Total() const {
    World& world = GetWorld();
    return world.HasStore() ? world.Store().GetInt(scoreKey) : 0;
}

void RewardTally::Write(int shown, bool traced) {
    std::string words = "Score " + std::to_string(shown);
    if (!TotalText) return;
    if (traced)
        TotalText->SetText(std::move(words));
    else
        TotalText->text = std::move(words);  // the frames between are drawn, not traced
}

void RewardTally::OnEnable() {
    mFrom = mTo = Total();
    mElapsed = 0.0f;
    mDone = false;
    if (RewardText) RewardText->SetText("");
    Write(mFrom, true);
}

void RewardTally::Update() {
    if (mDone) return;
    const int now = Total();
    if (now != mTo) {
        mTo = now;
        // A fall needs no added sign, since to_string writes the minus itself.
        if (RewardText) RewardText->SetText((mTo >= mFrom ? "+" : "") + std::to_string(mTo - mFrom));
    }
    if (mTo == mFrom) return;
    mElapsed += GetWorld().GetTime().unscaledDeltaTime;
    // A zero duration skips the division and jumps to the end once the delay is over.
    const float s = duration > 0.0f ? std::clamp((mElapsed - delay) / duration, 0.0f, 1.0f) : 1.0f;
    if (mElapsed < delay) return;
    // Fast first, then slowing: from 1000 to 1500 with the default times, 1.0 s gives s = 0.5,
    // eased 0.75 and 1375 shown.
    const double eased = 1.0 - (1.0 - s) * (1.0 - s);
    const int shown = mFrom + static_cast<int>(std::lround(eased * static_cast<double>(mTo - mFrom)));
    mDone = s >= 1.0f;
    Write(mDone ? mTo : shown, mDone);
}

void RatePrompt::OnEnable() {
    mElapsed = 0.0f;
    mWaiting = false;
    World& world = GetWorld();
    const Ref<GameManager>& gm = GameManager::Instance.In(world);
    if (!gm || gm->ID != afterLevel || !world.HasStore() || world.Store().HasKey(shownKey)) return;
    mWaiting = true;
}

void RatePrompt::Update() {
    if (!mWaiting) return;
    mElapsed += GetWorld().GetTime().unscaledDeltaTime;
    if (mElapsed < delay) return;
    mWaiting = false;
    // Stored on opening, not on an answer; a panel closed before the delay ends leaves the key
    // unset.
    GetWorld().Store().SetInt(shownKey, 1);
    RateBox->SetActive(true);
}

}  // namespace fd
