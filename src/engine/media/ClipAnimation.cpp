// Clip time advances with game time so a paused game freezes its animations.
#include "engine/media/ClipAnimation.h"

#include "engine/core/World.h"

namespace fd {

// Clip names key two maps: mStates holds each known clip's time, speed and layer, and mLayers
// names the clip playing on each layer. Awake fills mStates, which must happen before Play,
// CrossFade, SetSpeed or SetLayer will accept a name. Starting a clip writes it into its layer's
// slot, displacing the one there. Update advances only the clips in mLayers.
void ClipAnimation::Awake() {
    for (const auto& c : clips) mStates.try_emplace(c.name);
    if (clip) mStates.try_emplace(clip.name);
    if (playAutomatically && clip) StartClip(clip.name);
}

bool ClipAnimation::Has(const std::string& name) const {
    if (mStates.count(name) > 0) return true;
    // A model without the clip is a scene fault worth seeing; the animation carries on as it was.
    GetWorld().GetLog().Warning(Object().Path() + " ClipAnimation has no clip '" + name + "'");
    return false;
}

void ClipAnimation::StartClip(const std::string& name) {
    // Indexing mStates would add an entry for an unknown name, so callers register or check the
    // name first.
    mLayers[mStates[name].layer] = name;
    mPlaying = name;
}

bool ClipAnimation::IsPlaying(const std::string& name) const {
    for (const auto& [layer, playing] : mLayers)
        if (playing == name) return true;
    return false;
}

const std::string& ClipAnimation::PlayingOn(int layer) const {
    // The result is a reference, so the empty answer has to outlive the call.
    static const std::string none;
    auto it = mLayers.find(layer);
    return it == mLayers.end() ? none : it->second;
}

const std::string& ClipAnimation::Showing() const {
    static const std::string none;
    // The map is sorted by layer, so the last entry is the highest: with clips on layers 0 and 2,
    // the one on 2 shows.
    return mLayers.empty() ? none : mLayers.rbegin()->second;
}

bool ClipAnimation::Play(const std::string& name) {
    if (!Has(name)) return false;
    StartClip(name);
    auto& s = mStates[name];
    // Restarts the clip even if it is already playing, unlike CrossFade.
    s.time = 0.0f;
    s.weight = 1.0f;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("anim")) trace.Emit("anim", {{"obj", Object().Path()}, {"play", name}});
    return true;
}

bool ClipAnimation::CrossFade(const std::string& name, float fadeSeconds) {
    if (!Has(name)) return false;
    // Must come before StartClip, after which IsPlaying would be true. A clip already playing
    // keeps its time.
    if (!IsPlaying(name)) mStates[name].time = 0.0f;
    StartClip(name);
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("anim"))
        trace.Emit("anim", {{"obj", Object().Path()}, {"play", name}, {"fade", fadeSeconds}});
    return true;
}

void ClipAnimation::SetSpeed(const std::string& name, float speed) {
    if (Has(name)) mStates[name].speed = speed;
}

void ClipAnimation::SetLayer(const std::string& name, int layer) {
    if (!Has(name)) return;
    ClipState& s = mStates[name];
    if (s.layer == layer) return;
    auto it = mLayers.find(s.layer);
    // The slot may belong to another clip of the same layer, which must then stay.
    const bool playing = it != mLayers.end() && it->second == name;
    if (playing) mLayers.erase(it);
    s.layer = layer;
    if (playing) mLayers[layer] = name;
}

const ClipAnimation::ClipState* ClipAnimation::State(const std::string& name) const {
    auto it = mStates.find(name);
    return it == mStates.end() ? nullptr : &it->second;
}

void ClipAnimation::Update() {
    const float dt = GetWorld().GetTime().deltaTime;
    for (const auto& [layer, name] : mLayers) {
        auto& s = mStates[name];
        // Time is not wrapped or capped here; a 0.02 s frame at speed 2 adds 0.04.
        s.time += dt * s.speed;
        s.weight = 1.0f;
    }
}

}  // namespace fd
