// Component services that go through the world: scheduling, sequences, store and log.
#include "engine/core/Component.h"

#include "engine/base/Assert.h"
#include "engine/core/World.h"

namespace fd {

// Carries out a component's services by passing them on to the object and world it was put on,
// adding what the component itself knows: its type, its flags and its place in error messages.
// Before placement both pointers are null. Life, IsActiveAndEnabled, SetEnabled and the base frame
// callbacks allow for that; the transform, message, scheduling, sequence, store and log calls need
// a placed component.
Component::~Component() = default;

const std::shared_ptr<LifeBlock>& Component::Life() const {
    // Never freed: a Ref made in a static's destructor may still ask for it.
    static const auto* const unplaced = new std::shared_ptr<LifeBlock>([] {
        auto block = LifeBlock::Make();
        // Marked dead, so a Ref to a component on no object doesn't count it as alive. All
        // unplaced components share this block.
        block->alive = false;
        return block;
    }());
    return mObject ? mObject->Life() : *unplaced;
}

Transform& Component::GetTransform() const {
    return mObject->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return mEnabled && mObject && mObject->ActiveInHierarchy();
}

namespace {
// Looks at a capital first letter: "AudioSource" gives "an AudioSource", "Camera" gives "a
// Camera". The empty test comes first because front() needs a character.
std::string WithArticle(std::string_view type) {
    const bool vowel =
        !type.empty() && std::string_view("AEIOU").find(type.front()) != std::string_view::npos;
    return std::string(vowel ? "an " : "a ") + std::string(type);
}
}  // namespace

const std::string& Component::FieldLabelAt(const void* member) const {
    // The field is found by the member's address within this component, so a copy of the member
    // held elsewhere would fail the assertion below.
    const FieldInfo* field = Type().FieldHolding(this, member);
    FD_ASSERT(field, "FieldLabel of a member that is not a reflected field of the component's type");
    return *field->qualifiedName;
}

std::string Component::RequireMessage(std::string_view missingType) const {
    return mObject->Path() + ": " + Type().Name() + " needs " + WithArticle(missingType) +
           " on its own object";
}

std::string Component::RequireOnMessage(const std::string& field, const SceneObject& target,
                                        std::string_view missingType) const {
    return mObject->Path() + ": " + field + " has no " + std::string(missingType) + " (object " +
           target.Path() + ")";
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Until the object is live the flag alone is kept, with no trace or callback.
    if (!mObject || !mObject->mLive) return;
    World& world = mObject->GetWorld();
    // Asked first, so the path and the record are not built when nobody wants them.
    if (world.GetTrace().Wants("enabled"))
        world.GetTrace().Emit("enabled",
                              {{"obj", mObject->Path()}, {"comp", Type().Name()}, {"on", enabled}});
    // A component not yet awake is activated with its object (Awake first), not from here.
    if (!mAwoken) return;
    // mEnabled already has its new value here, so a callback that reads it sees the change.
    // OnDisable is sent just to a component whose OnEnable was called, which keeps the two paired.
    if (enabled)
        world.Activate(*this);
    else if (mEnableNotified)
        world.NotifyDisabled(*this);
}

void Component::FixedUpdate() {
    // The phases have separate bits (1, 2, 4) that add up: a component lacking FixedUpdate and
    // LateUpdate ends at 5 and still gets Update.
    mSkipPhases |= cSkipFixedUpdate;
    if (mWorld) mWorld->MarkPhaseChange(*this);
}

void Component::Update() {
    mSkipPhases |= cSkipUpdate;
    if (mWorld) mWorld->MarkPhaseChange(*this);
}

void Component::LateUpdate() {
    mSkipPhases |= cSkipLateUpdate;
    if (mWorld) mWorld->MarkPhaseChange(*this);
}

void Component::Schedule(std::string_view op, float seconds) {
    const OpInfo* info = Type().FindOp(op);
    // The name is resolved now, so a wrong one is reported by this call and not when the run falls
    // due. An operation taking an int is refused too, as a scheduled run has no argument to give
    // it.
    if (!info || info->takesInt) {
        GetWorld().GetLog().Error("cannot schedule '" + std::string(op) + "': " + Type().Name() +
                                  " has no operation of that name without arguments (on " + mObject->Path() +
                                  ")");
        return;
    }
    GetWorld().ScheduleRun(*this, *info, seconds);
}

void Component::CancelScheduled() {
    GetWorld().CancelRuns(*this);
}
void Component::StartSequence(Sequence sequence) {
    GetWorld().StartSequence(*this, std::move(sequence));
}
void Component::StopSequences() {
    GetWorld().StopSequences(*this);
}
SettingsStore& Component::Store() const {
    return GetWorld().Store();
}
void Component::DebugLog(std::string_view text) const {
    GetWorld().GetLog().Info(text);
}

}  // namespace fd
