// The countdown of a timed level: shows the whole seconds left and fails the level once at zero.
#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/ui/TextLabel.h"
#include "game/level/GameManager.h"

namespace fd {

/// Sits on the player character's object. Counts game time per physics step.
class SetTimer : public Component {
public:
    FD_COMPONENT(SetTimer)
    static void Describe(TypeInfo<SetTimer>& t) {
        FD_FIELD(t, TimerVal);
        FD_FIELD(t, TimerText);
        FD_FIELD(t, TimeEnd);
        FD_INTERNAL(t, GM);
    }

    SetTimer() = default;
    /// A timer made in code with its fields given, for an object that is awake already (it wakes at once).
    SetTimer(float seconds, Ref<TextLabel> text) : TimerVal(seconds), TimerText(std::move(text)) {}

    void Awake() override;
    void FixedUpdate() override;

    float TimerVal = 60.0f;  ///< seconds left
    Ref<TextLabel> TimerText;
    bool TimeEnd = true;  ///< true until the time-up failure has been raised

private:
    Ref<GameManager> GM;
};

}  // namespace fd
