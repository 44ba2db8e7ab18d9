// A state-machine animator: bool parameters, the state playing, and a speed. A Model on the same
// object shows each state as the clip of the state's name from its file, cross-fading between states;
// transitions move between states when bools say so, and layers show a state over the others (on
// part of the body) while a bool is true.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/media/AnimationBlend.h"

namespace fd {

class StateAnimator : public Component {
public:
    FD_COMPONENT(StateAnimator)
    /// Goes from state `from` ("" for any state) to `to` once the bool `when` equals `value` (with no
    /// `when`: unconditionally) and `from` has played at least `after` seconds. The first that applies
    /// in list order wins; one a frame.
    struct Transition {
        static const char* TypeName() { return "StateAnimator.Transition"; }
        static void Describe(TypeInfo<Transition>& t) {
            FD_FIELD(t, from);
            FD_FIELD(t, to);
            FD_FIELD(t, when);
            FD_FIELD(t, value);
            FD_FIELD(t, after);
        }
        std::string from;
        std::string to;
        std::string when;
        bool value = true;
        float after = 0.0f;
    };
    /// While the bool `when` is true, state `state` shows over the states, on `joint` and the joints
    /// below it (the whole model when empty), fading in and out over the animator's `fade`.
    struct Layer {
        static const char* TypeName() { return "StateAnimator.Layer"; }
        static void Describe(TypeInfo<Layer>& t) {
            FD_FIELD(t, state);
            FD_FIELD(t, when);
            FD_FIELD(t, joint);
        }
        std::string state;
        std::string when;
        std::string joint;
    };
    static void Describe(TypeInfo<StateAnimator>& t) {
        FD_FIELD(t, states);
        FD_FIELD(t, defaultState);
        FD_FIELD(t, speed);
        FD_FIELD_QUIET(t, fade);
        FD_FIELD_QUIET(t, transitions);
        FD_FIELD_QUIET(t, layers);
    }

    /// Traced as "anim" (obj, bool, value) when the value changes.
    void SetBool(const std::string& name, bool value);
    /// Unset parameters read false.
    bool GetBool(const std::string& name) const;
    /// Cross-fades to `state` over `fade` seconds (nothing changes when it already plays). Traced as
    /// "anim" (obj, play).
    void Play(const std::string& state);
    const std::string& CurrentState() const { return mState; }
    /// Seconds of game time, times `speed`, since the current state began.
    float StateTime() const { return mStateTime; }
    void SetSpeed(float s) { speed = s; }

    /// The current state (and the one it fades from) and the layers that weigh, lowest first.
    void Blend(std::vector<AnimationBlend>& out) const;
    /// Changes whenever what Blend gives changes.
    std::uint64_t Revision() const { return mRevision; }

    void Awake() override { mState = defaultState; }
    void Update() override;

    std::vector<std::string> states;
    std::string defaultState;
    float speed = 1.0f;
    /// Cross-fade length between states, and of a layer coming and going, in seconds (0: at once).
    float fade = 0.25f;
    std::vector<Transition> transitions;
    std::vector<Layer> layers;

private:
    void Switch(const std::string& state);
    std::map<std::string, bool> mBools;
    std::string mState;
    float mStateTime = 0.0f;
    std::string mPrevious;  // the state faded from, while `mBlend` < 1
    float mPreviousTime = 0.0f;
    float mBlend = 1.0f;
    std::vector<float> mLayerWeights;  // one per layer
    std::vector<float> mLayerTimes;
    std::uint64_t mRevision = 0;
};

}  // namespace fd
