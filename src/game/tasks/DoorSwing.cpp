// The door's swing: the hinge animator's bools and the doorway's occupants decide where the leaf
// heads, and it turns there at a steady rate.
#include "game/tasks/DoorSwing.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/Collider.h"

namespace fd {

const StateAnimator* DoorSwing::Hinge() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->Object().GetComponent<StateAnimator>() : nullptr;
}

void DoorSwing::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    ++mInside;
    const Transform* hinge = GetTransform().Parent();
    if (!hinge || mAngle != 0.0f) return;
    // Turning by a negative angle brings the leaf's far end round to the hinge's +Z side.
    const float from = hinge->InverseTransformPoint(other.GetTransform().Position()).z;
    mSide = from < 0.0f ? -1.0f : 1.0f;
}

void DoorSwing::OnTriggerExit(Collider& other) {
    if (other.Object().CompareTag("Player")) mInside = std::max(0, mInside - 1);
}

void DoorSwing::Update() {
    const StateAnimator* hinge = Hinge();
    if (!leaf || !hinge) return;
    const bool close = hinge->GetBool("Close");
    const bool open = hinge->GetBool("Open") || (mInside > 0 && !close);
    const float target = open ? mSide * std::clamp(openAngle, 0.0f, 180.0f) : 0.0f;
    const float step = std::max(speed, 0.0f) * GetWorld().GetTime().deltaTime;
    const float before = mAngle;
    mAngle = mAngle < target ? std::min(target, mAngle + step) : std::max(target, mAngle - step);
    if (mAngle != before) leaf->SetLocalEulerAngles({0.0f, mAngle, 0.0f});
}

}  // namespace fd
