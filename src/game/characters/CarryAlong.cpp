// Where the carried thing goes: found once per showing (the hand of whoever is playing), then followed
// each frame after everything has moved.
#include "game/characters/CarryAlong.h"

#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"

namespace fd {

namespace {

// Held in front of the player at waist height, a little to the right, when their figure has no hand.
constexpr glm::vec3 cHeldInFront{0.25f, 0.95f, 0.4f};

Transform* FindBelow(Transform& root, const std::string& name) {
    for (Transform* child : root.Children()) {
        if (child->Object().Name() == name) return child;
        if (Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Transform* CarryAlong::Carrier() {
    if (carrier) return carrier.Get();
    if (mHand && mHand->Object().ActiveInHierarchy()) return mHand.Get();
    mHand = nullptr;
    GetWorld().ForEachObject([&](SceneObject& o) {
        if (mHand || !o.ActiveInHierarchy() || !o.CompareTag("Player") || !o.GetComponent<CharacterMover>())
            return;
        Transform* hand = FindBelow(o.GetTransform(), handName);
        mHandIsJoint = hand != nullptr;
        mHand = hand ? hand : &o.GetTransform();
    });
    return mHand.Get();
}

void CarryAlong::LateUpdate() {
    Transform* from = Carrier();
    if (!from) return;
    const glm::vec3 shift = carrier || mHandIsJoint ? offset : cHeldInFront + offset;
    Transform& self = GetTransform();
    self.SetPosition(from->TransformPoint(shift));
    self.SetRotation(from->Rotation() * EulerToQuat(turn));
}

}  // namespace fd
