// The timer is made with its fields given: on the awake player it wakes the moment it is added.
#include "game/level/TimedLevel.h"

#include "engine/core/World.h"
#include "game/level/GameManager.h"
#include "game/level/SetTimer.h"

namespace fd {

void TimedLevel::Awake() {
    SceneObject& player = GameManager::Instance.In(GetWorld())->Player->Object();
    mTimer = &player.AddComponent<SetTimer>(TimerVal, TimerText);
}

void TimedLevel::OnDisable() {
    if (SetTimer* timer = mTimer.Get()) timer->SetEnabled(false);
}

}  // namespace fd
