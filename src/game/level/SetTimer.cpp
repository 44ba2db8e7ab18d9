// The label is first written in the first physics step; the failure follows one step after zero.
#include "game/level/SetTimer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"
#include "game/level/GameManager.h"

namespace fd {

void SetTimer::Awake() {
    TimeEnd = true;
    GM = GetWorld().FindObjectOfType<GameManager>(true);
    TimerText->Object().SetActive(true);
}

void SetTimer::FixedUpdate() {
    if (TimerVal > 0.0f) {
        TimerVal -= GetWorld().GetTime().deltaTime;
        // Truncated toward zero: 59.5 shows 59, anything between -1 and 1 shows 0. A start value beyond
        // what an int holds (set in a scene) shows the largest whole number rather than overflowing.
        const float shown = std::clamp(TimerVal, -2147483520.0f, 2147483520.0f);
        TimerText->SetText(std::to_string(static_cast<int>(shown)));
    } else if (TimeEnd) {
        TimeEnd = false;
        GM->ShowFailedBox();
    }
}

}  // namespace fd
