// Where the carried thing goes: found once per showing (the hand of whoever is playing), then followed
// each frame after everything has moved.
#include "game/characters/CarryAlong.h"

#include "engine/core/World.h"
#include "engine/media/Model.h"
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
    if (mHand && mPlayer && mHand->Object().ActiveInHierarchy()) return mHand.Get();
    mHand = nullptr;
    mPlayer = nullptr;
    GetWorld().ForEachObject([&](SceneObject& o) {
        if (mHand || !o.ActiveInHierarchy() || !o.CompareTag("Player") || !o.GetComponent<CharacterMover>())
            return;
        Transform* hand = FindBelow(o.GetTransform(), handName);
        mHandIsJoint = hand != nullptr;
        mHand = hand ? hand : &o.GetTransform();
        mPlayer = &o.GetTransform();
    });
    return mHand.Get();
}

void CarryAlong::OnEnable() {
    mHand = nullptr;
    Follow();
}

void CarryAlong::Follow() {
    Transform* from = Carrier();
    if (!from) return;
    Transform& self = GetTransform();
    if (carrier || !mHandIsJoint) {
        const glm::vec3 shift = carrier ? offset : cHeldInFront + offset;
        self.SetPosition(from->TransformPoint(shift));
        self.SetRotation(from->Rotation() * EulerToQuat(turn));
        return;
    }
    // The player's figure may come later in the frame than this item: pose it now, so the hand is
    // where this frame draws it (its own LateUpdate then finds nothing new).
    for (Transform* t = from; t; t = t->Parent()) {
        if (Model* model = t->Object().GetComponent<Model>()) {
            if (model->IsActiveAndEnabled()) model->Pose();
            break;
        }
        if (t == mPlayer.Get()) break;
    }
    const glm::quat body = mPlayer->Rotation();
    self.SetPosition(from->Position() + body * offset);
    self.SetRotation(body * EulerToQuat(turn));
}

}  // namespace fd
