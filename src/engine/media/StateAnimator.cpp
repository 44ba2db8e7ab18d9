// Only changes are traced: the walking animation sets its bools every frame. Time, fades and layer
// weights follow game time, so a paused game holds its pose.
#include "engine/media/StateAnimator.h"

#include <algorithm>

#include "engine/core/World.h"

namespace fd {

void StateAnimator::SetBool(const std::string& name, bool value) {
    // A new name is inserted with the opposite value, so its first set counts as a change and is
    // traced, even when it sets false.
    auto [it, inserted] = mBools.try_emplace(name, !value);
    if (!inserted && it->second == value) return;
    it->second = value;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("anim")) trace.Emit("anim", {{"obj", Object().Path()}, {"bool", name}, {"value", value}});
}

bool StateAnimator::GetBool(const std::string& name) const {
    auto it = mBools.find(name);
    return it != mBools.end() && it->second;
}

// The outgoing state takes its clock along, so it keeps moving while it fades. A switch in the
// middle of a fade drops the older of the two states at once.
void StateAnimator::Switch(const std::string& state) {
    if (state == mState) return;
    mPrevious = mState;
    mPreviousTime = mStateTime;
    mState = state;
    mStateTime = 0.0f;
    // With no earlier state to fade from, the new one shows at full weight straight away.
    mBlend = fade > 0.0f && !mPrevious.empty() ? 0.0f : 1.0f;
    ++mRevision;
}

void StateAnimator::Play(const std::string& state) {
    Switch(state);
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("anim")) trace.Emit("anim", {{"obj", Object().Path()}, {"play", state}});
}

void StateAnimator::Update() {
    const float dt = GetWorld().GetTime().deltaTime;
    if (dt <= 0.0f) return;
    // The share of a fade covered this frame: 0.05 s of a 0.25 s fade is 0.2, so about five
    // updates complete it.
    const float step = fade > 0.0f ? dt / fade : 1.0f;
    mStateTime += dt * speed;
    if (mBlend < 1.0f) {
        mPreviousTime += dt * speed;
        mBlend = std::min(1.0f, mBlend + step);
    }
    // The layer list is public and may change length, so both arrays are matched to it before they
    // are indexed; added entries start at zero.
    mLayerWeights.resize(layers.size(), 0.0f);
    mLayerTimes.resize(layers.size(), 0.0f);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const bool on = GetBool(layers[i].when);
        if (on && mLayerWeights[i] <= 0.0f) mLayerTimes[i] = 0.0f;  // each time it comes it starts over
        mLayerWeights[i] = std::clamp(mLayerWeights[i] + (on ? step : -step), 0.0f, 1.0f);
        mLayerTimes[i] += dt * speed;
    }
    bool layered = false;
    for (float w : mLayerWeights) layered = layered || w > 0.0f;
    for (const Transition& t : transitions) {
        if (!t.from.empty() && t.from != mState) continue;
        // Skipping the state already playing keeps a transition from any state from using up the
        // frame's single switch.
        if (t.to == mState || mStateTime < t.after) continue;
        if (!t.when.empty() && GetBool(t.when) != t.value) continue;
        Switch(t.to);
        break;
    }
    // An animator with nothing to show moves nothing.
    if (!mState.empty() || layered) ++mRevision;
}

void StateAnimator::Blend(std::vector<AnimationBlend>& out) const {
    if (mBlend < 1.0f && !mPrevious.empty()) out.push_back({mPrevious, mPreviousTime, 1.0f - mBlend, 0, {}});
    if (!mState.empty()) out.push_back({mState, mStateTime, mBlend, 0, {}});
    // A layer added since the last Update has no weight yet, hence the second bound. States go out
    // as layer 0, so these count from 1.
    for (std::size_t i = 0; i < layers.size() && i < mLayerWeights.size(); ++i)
        if (mLayerWeights[i] > 0.0f)
            out.push_back({layers[i].state, mLayerTimes[i], mLayerWeights[i], static_cast<int>(i) + 1,
                           layers[i].joint});
}

}  // namespace fd
