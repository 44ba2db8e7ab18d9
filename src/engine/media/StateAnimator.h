// A state-machine animator as state: bool parameters, the state playing, and a speed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace fd {

class StateAnimator : public Component {
public:
    FD_COMPONENT(StateAnimator)
    static void Describe(TypeInfo<StateAnimator>& t) {
        FD_FIELD(t, states);
        FD_FIELD(t, defaultState);
        FD_FIELD(t, speed);
    }

    /// Traced as "anim" (obj, bool, value) when the value changes.
    void SetBool(const std::string& name, bool value);
    /// Unset parameters read false.
    bool GetBool(const std::string& name) const;
    /// Traced as "anim" (obj, play).
    void Play(const std::string& state);
    const std::string& CurrentState() const { return mState; }
    void SetSpeed(float s) { speed = s; }

    void Awake() override { mState = defaultState; }

    std::vector<std::string> states;
    std::string defaultState;
    float speed = 1.0f;

private:
    std::map<std::string, bool> mBools;
    std::string mState;
};

}  // namespace fd
