// What a won level brought, shown on the success panel: the reward, and the total counting up to
// take it in.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/TextLabel.h"
#include "game/StoreKeys.h"

namespace fd {

/// On the success panel. Each time the panel shows it notes the total under `scoreKey` in the store;
/// once the total grows (the level's score is added as the panel opens), `RewardText` shows "+N" and
/// `TotalText` counts from the old total to the new one over `duration` real seconds after `delay`,
/// written "Score N". Only the first and the last value of the count are traced.
class RewardTally : public Component {
public:
    FD_COMPONENT(RewardTally)
    static void Describe(TypeInfo<RewardTally>& t) {
        FD_FIELD(t, RewardText);
        FD_FIELD(t, TotalText);
        FD_FIELD(t, scoreKey);
        FD_FIELD(t, delay);
        FD_FIELD(t, duration);
    }

    Ref<TextLabel> RewardText;
    Ref<TextLabel> TotalText;
    std::string scoreKey = keys::TotalScore;
    float delay = 0.4f;     ///< s before the count starts [Limit: >= 0]
    float duration = 1.2f;  ///< s the count takes [Limit: >= 0]

    void OnEnable() override;
    void Update() override;

private:
    int Total() const;
    void Write(int shown, bool traced);

    int mFrom = 0;
    int mTo = 0;
    float mElapsed = 0.0f;
    bool mDone = false;
};

/// The rating panel, asked once: on the success panel, the first time the level `afterLevel` is won
/// (no `shownKey` in the store yet), `RateBox` opens `delay` real seconds after the panel and
/// `shownKey` is stored, so it never asks again.
class RatePrompt : public Component {
public:
    FD_COMPONENT(RatePrompt)
    static void Describe(TypeInfo<RatePrompt>& t) {
        FD_FIELD(t, RateBox);
        FD_FIELD(t, afterLevel);
        FD_FIELD(t, delay);
        FD_FIELD(t, shownKey);
    }

    Ref<SceneObject> RateBox;
    int afterLevel = 2;  ///< 0..19
    float delay = 2.0f;  ///< s [Limit: >= 0]
    std::string shownKey = keys::RatePromptShown;

    void OnEnable() override;
    void Update() override;

private:
    bool mWaiting = false;
    float mElapsed = 0.0f;
};

}  // namespace fd
