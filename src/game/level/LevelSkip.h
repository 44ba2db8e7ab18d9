// The skip offer's Yes: a rewarded video, and a level that ends as skipped once it has been watched.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/level/GameManager.h"

namespace fd {

/// Sits on the level controller's object; the skip offer's Yes button runs `GameManager.SkipYes` and
/// then `WatchToSkip`. The video's end decides:
///  - watched to its end: `SkipLevel` (the level ends as skipped);
///  - closed early, or no video to show: the skip offer opens again with `Notice` saying why, so the
///    player can try again or say No (and get the failure panel back).
/// The answer comes frames later; a scene left in between gets nothing.
class LevelSkip : public Component {
public:
    FD_COMPONENT(LevelSkip)
    static void Describe(TypeInfo<LevelSkip>& t);

    Ref<GameManager> GM;
    Ref<ImageWidget> SkippedBox;  ///< "Level skipped": its buttons go on to the next level or home
    Ref<TextLabel> Notice;        ///< a line in the skip offer; hidden until a video did not play out

    /// Asks the video service for a rewarded video and hides `Notice`.
    void WatchToSkip();
    /// The reward: the level is recorded as passed (`GameManager.LevelUP`: "Level" moves on and
    /// "SavedLevel" is raised), without the 500 points of a win; the log says "Skipped level N"; the
    /// skip offer closes and `SkippedBox` opens. The controls stay hidden and the car frozen, as the
    /// skip offer left them.
    void SkipLevel();

private:
    void OfferAgain(const char* why);
};

}  // namespace fd
