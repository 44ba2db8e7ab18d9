// Clip time advances with game time so a paused game freezes its animations. A layer's clips other
// than the one it plays fade out at the layer's fade rate and stop at weight 0.
#include "engine/media/ClipAnimation.h"

#include <algorithm>

#include "engine/core/World.h"

namespace fd {

// Keeps a state for each clip name and, for each layer in use, the name of the clip it plays.
// Awake creates the states, Play and CrossFade choose a layer's clip, and Update moves the chosen
// clip's weight towards 1 and the others' towards 0. Blend then lists the clips that have weight.
// A revision number rises along the way, so a reader can tell when to sample again.
void ClipAnimation::Awake() {
    // try_emplace leaves an existing state alone, so a name that is in the list twice, or is also
    // the default clip, has one state.
    for (const auto& c : clips) mStates.try_emplace(c.name);
    if (clip) mStates.try_emplace(clip.name);
    if (playAutomatically && clip) {
        StartClip(clip.name);
        // StartClip does not touch weights; setting it here lets Blend give the clip before the
        // first Update.
        mStates[clip.name].weight = 1.0f;
    }
}

bool ClipAnimation::Has(const std::string& name) const {
    if (mStates.count(name) > 0) return true;
    // A model without the clip is a scene fault worth seeing; the animation carries on as it was.
    GetWorld().GetLog().Warning(Object().Path() + " ClipAnimation has no clip '" + name + "'");
    return false;
}

void ClipAnimation::StartClip(const std::string& name) {
    // Indexing mStates would create a state for an unknown name, so callers make sure the name
    // exists first.
    mLayers[mStates[name].layer] = name;
    mPlaying = name;
    ++mRevision;
}

void ClipAnimation::Stop() {
    mLayers.clear();
    mPlaying.clear();
    for (auto& [name, s] : mStates) s.weight = 0.0f;
    ++mRevision;
}

bool ClipAnimation::IsPlaying(const std::string& name) const {
    for (const auto& [layer, playing] : mLayers)
        if (playing == name) return true;
    return false;
}

const std::string& ClipAnimation::PlayingOn(int layer) const {
    static const std::string none;
    auto it = mLayers.find(layer);
    return it == mLayers.end() ? none : it->second;
}

const std::string& ClipAnimation::Showing() const {
    static const std::string none;
    // The map is ordered by layer number, so its last entry is the highest layer.
    return mLayers.empty() ? none : mLayers.rbegin()->second;
}

bool ClipAnimation::Play(const std::string& name) {
    if (!Has(name)) return false;
    StartClip(name);
    auto& s = mStates[name];
    s.time = 0.0f;
    s.weight = 1.0f;
    for (auto& [other, o] : mStates)
        if (other != name && o.layer == s.layer) o.weight = 0.0f;
    mFade[s.layer] = 0.0f;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("anim")) trace.Emit("anim", {{"obj", Object().Path()}, {"play", name}});
    return true;
}

bool ClipAnimation::CrossFade(const std::string& name, float fadeSeconds) {
    if (!Has(name)) return false;
    auto& s = mStates[name];
    // A clip that is still fading out keeps its time and carries on from there; one with no weight
    // starts from 0. This has to come before StartClip, after which IsPlaying is true for the
    // name.
    if (!IsPlaying(name) && s.weight <= 0.0f) s.time = 0.0f;
    StartClip(name);
    // A negative length counts as 0, which completes the change in the next Update that has time
    // to advance.
    mFade[s.layer] = std::max(fadeSeconds, 0.0f);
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
    const bool playing = it != mLayers.end() && it->second == name;
    // The old layer is given up before s.layer changes; its other clips then have no target and
    // only fade out.
    if (playing) mLayers.erase(it);
    s.layer = layer;
    if (playing) mLayers[layer] = name;
    ++mRevision;
}

const ClipAnimation::ClipState* ClipAnimation::State(const std::string& name) const {
    auto it = mStates.find(name);
    return it == mStates.end() ? nullptr : &it->second;
}

const std::string& ClipAnimation::MaskOf(int layer) const {
    static const std::string none;
    for (const LayerMask& m : masks)
        if (m.layer == layer) return m.joint;
    return none;
}

void ClipAnimation::Blend(std::vector<AnimationBlend>& out) const {
    const std::size_t first = out.size();
    for (const auto& [name, s] : mStates)
        if (s.weight > 0.0f) out.push_back({name, s.time, s.weight, s.layer, MaskOf(s.layer)});
    // Only the entries added by this call are sorted, so what the caller already had in `out`
    // stays put. Clips on the same layer keep the name order of mStates.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const AnimationBlend& a, const AnimationBlend& b) { return a.layer < b.layer; });
}

void ClipAnimation::Update() {
    const float dt = GetWorld().GetTime().deltaTime;
    if (dt <= 0.0f) return;
    bool moved = false;
    for (auto& [name, s] : mStates) {
        auto playing = mLayers.find(s.layer);
        const bool target = playing != mLayers.end() && playing->second == name;
        // A clip that is neither chosen nor visible stands still, and does not raise the revision.
        if (!target && s.weight <= 0.0f) continue;
        const float fade = mFade[s.layer];
        // With a 0.3 second fade and a dt of 0.03 the step is 0.1, so a full fade takes about ten
        // updates. A fade of 0 gives a step of 1, done in one, and avoids dividing by zero.
        const float step = fade > 0.0f ? dt / fade : 1.0f;
        s.weight = target ? std::min(1.0f, s.weight + step) : std::max(0.0f, s.weight - step);
        s.time += dt * s.speed;
        moved = true;
    }
    if (moved) ++mRevision;
}

}  // namespace fd
