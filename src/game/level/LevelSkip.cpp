// A skipped level is passed on the player's word and a video, not won: progress moves on, the score
// does not, and no success sequence or end-of-level ad runs.
#include "game/level/LevelSkip.h"

#include <string>

#include "engine/core/World.h"
#include "game/ads/AdsSystem.h"
#include "packages/ads/VideoAds.h"

namespace fd {

void LevelSkip::Describe(TypeInfo<LevelSkip>& t) {
    FD_FIELD(t, GM);
    FD_FIELD(t, SkippedBox);
    FD_FIELD(t, Notice);
    FD_OP(t, WatchToSkip);
    FD_OP(t, SkipLevel);
}

void LevelSkip::WatchToSkip() {
    Notice->Object().SetActive(false);
    Ref<LevelSkip> self(this);
    AdsSystem::Of(GetWorld()).Video().ShowRewarded([self](ads::VideoResult result) {
        LevelSkip* skip = self.Get();
        if (!skip) return;
        skip->GetWorld().Guard(*skip, "LevelSkip.WatchToSkip", [&] {
            switch (result) {
                case ads::VideoResult::Finished:
                    skip->SkipLevel();
                    break;
                case ads::VideoResult::Skipped:
                    skip->OfferAgain("Watch the video to the end to skip this level.");
                    break;
                case ads::VideoResult::NotAvailable:
                    skip->OfferAgain("No video right now. Try again in a moment.");
                    break;
            }
        });
    });
}

void LevelSkip::SkipLevel() {
    GameManager& gm = *GM;
    gm.DebugLog("Skipped level " + std::to_string(gm.ID));
    gm.LevelUP();
    gm.SkipBox->Object().SetActive(false);
    SkippedBox->Object().SetActive(true);
}

void LevelSkip::OfferAgain(const char* why) {
    Notice->SetText(why);
    Notice->Object().SetActive(true);
    GM->SkipBox->Object().SetActive(true);
}

}  // namespace fd
