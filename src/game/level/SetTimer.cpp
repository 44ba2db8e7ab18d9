// The label is first written in the first physics step; the failure follows one step after zero.
#include "game/level/SetTimer.h"

#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"
#include "game/level/GameManager.h"

namespace fd {

void SetTimer::Awake() {
    TimeEnd = true;
    GM = GetWorld().FindObjectOfType<GameManager>(true);
    GM.SetLabel("SetTimer.GM");
    TimerText->Object().SetActive(true);
}

void SetTimer::FixedUpdate() {
    if (TimerVal > 0.0f) {
        TimerVal -= GetWorld().GetTime().deltaTime;
        // Truncated toward zero: 59.5 shows 59, anything between -1 and 1 shows 0.
        TimerText->SetText(std::to_string(static_cast<int>(TimerVal)));
    } else if (TimeEnd) {
        TimeEnd = false;
        GM->ShowFailedBox();
    }
}

}  // namespace fd
