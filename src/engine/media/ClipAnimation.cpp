// Clip time advances with game time so a paused game freezes its animations.
#include "engine/media/ClipAnimation.h"

#include "engine/core/World.h"

namespace fd {

void ClipAnimation::Awake() {
    for (const auto& c : clips) mStates.try_emplace(c.name);
    if (clip) mStates.try_emplace(clip.name);
    if (playAutomatically && clip) mPlaying = clip.name;
}

bool ClipAnimation::Has(const std::string& name) const {
    if (mStates.count(name) > 0) return true;
    // A model without the clip is a scene fault worth seeing; the animation carries on as it was.
    GetWorld().GetLog().Warning(Object().Path() + " ClipAnimation has no clip '" + name + "'");
    return false;
}

bool ClipAnimation::Play(const std::string& name) {
    if (!Has(name)) return false;
    mPlaying = name;
    auto& s = mStates[name];
    s.time = 0.0f;
    s.weight = 1.0f;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("anim")) trace.Emit("anim", {{"obj", Object().Path()}, {"play", name}});
    return true;
}

bool ClipAnimation::CrossFade(const std::string& name, float fadeSeconds) {
    if (!Has(name)) return false;
    if (mPlaying != name) mStates[name].time = 0.0f;
    mPlaying = name;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("anim"))
        trace.Emit("anim", {{"obj", Object().Path()}, {"play", name}, {"fade", fadeSeconds}});
    return true;
}

void ClipAnimation::SetSpeed(const std::string& name, float speed) {
    if (Has(name)) mStates[name].speed = speed;
}

void ClipAnimation::SetLayer(const std::string& name, int layer) {
    if (Has(name)) mStates[name].layer = layer;
}

const ClipAnimation::ClipState* ClipAnimation::State(const std::string& name) const {
    auto it = mStates.find(name);
    return it == mStates.end() ? nullptr : &it->second;
}

void ClipAnimation::Update() {
    if (mPlaying.empty()) return;
    auto& s = mStates[mPlaying];
    s.time += GetWorld().GetTime().deltaTime * s.speed;
    s.weight = 1.0f;
}

}  // namespace fd
