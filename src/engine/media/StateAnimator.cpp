// Only changes are traced: the walking animation sets its bools every frame.
#include "engine/media/StateAnimator.h"

#include "engine/core/World.h"

namespace fd {

void StateAnimator::SetBool(const std::string& name, bool value) {
    // The first call for a name gets past the early return even when the value is false, so an
    // initial false is traced although GetBool already read false.
    auto [it, inserted] = mBools.try_emplace(name, !value);
    if (!inserted && it->second == value) return;
    it->second = value;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("anim")) trace.Emit("anim", {{"obj", Object().Path()}, {"bool", name}, {"value", value}});
}

bool StateAnimator::GetBool(const std::string& name) const {
    // A plain lookup inserts nothing, so asking about a name does not use up its first traced
    // SetBool.
    auto it = mBools.find(name);
    return it != mBools.end() && it->second;
}

void StateAnimator::Play(const std::string& state) {
    mState = state;
    Trace& trace = GetWorld().GetTrace();
    if (trace.Wants("anim")) trace.Emit("anim", {{"obj", Object().Path()}, {"play", state}});
}

}  // namespace fd
