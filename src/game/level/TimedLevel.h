// A timed level's countdown, put where the failure panel and the skip offer look for it: on the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/TextLabel.h"

namespace fd {

class SetTimer;

/// Sits in a level's content. When the level starts (the object first comes on) it adds a `SetTimer`
/// counting down from `TimerVal` seconds and showing them in `TimerText` to the active player
/// character (the controller's `Player`), so `GameManager.ShowFailedBox` and `SkipWindow` disable it
/// there. Switched off (its object hidden by a step, say the one that stops the clock) it disables that
/// timer; the timer never comes back on. Requires the scene's `GameManager` to have woken first (it
/// switches the level on).
class TimedLevel : public Component {
public:
    FD_COMPONENT(TimedLevel)
    static void Describe(TypeInfo<TimedLevel>& t) {
        FD_FIELD(t, TimerVal);
        FD_FIELD(t, TimerText);
    }

    float TimerVal = 60.0f;  ///< seconds the player has [Limit: any; <= 0 fails in the first step]
    Ref<TextLabel> TimerText;

    void Awake() override;
    void OnDisable() override;

private:
    Ref<SetTimer> mTimer;
};

}  // namespace fd
