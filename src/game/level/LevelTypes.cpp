// Level play.
#include "game/level/LevelTypes.h"

#include "engine/core/Reflection.h"
#include "game/level/ActionCaption.h"
#include "game/level/CLProgress.h"
#include "game/level/CLProgress1.h"
#include "game/level/CuScene.h"
#include "game/level/GameManager.h"
#include "game/level/HudFit.h"
#include "game/level/L1Statements.h"
#include "game/level/LevelSkip.h"
#include "game/level/PlayerActive.h"
#include "game/level/RewardTally.h"
#include "game/level/SetTimer.h"
#include "game/level/TimedLevel.h"
#include "game/level/TaskLine.h"

namespace fd {

// Hands the level's component types to the registry one by one; the helpers that merely hold a
// GameManager reference, such as LevelFlow and LevelPanels, are not components and so have no
// entry here.
void RegisterLevelTypes(TypeRegistry& r) {
    r.Register<GameManager>();
    r.Register<PlayerActive>();
    r.Register<CLProgress>();
    r.Register<CLProgress1>();
    r.Register<SetTimer>();
    r.Register<TaskLine>();
    r.Register<CuScene>();
    r.Register<L1Statements>();
    r.Register<LevelSkip>();
    r.Register<TimedLevel>();
    r.Register<ActionCaption>();
    r.Register<HudFit>();
    r.Register<RewardTally>();
    // RatePrompt has no header of its own; it is declared beside RewardTally in RewardTally.h.
    r.Register<RatePrompt>();
}

}  // namespace fd
