// The success camera stands in front of the character; in a small room that spot is often beyond a
// wall, and the picture would be the wall's back.
#include "game/characters/WallClearance.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace fd {

namespace {
// What the camera keeps between itself and a wall: more than its near plane reaches sideways.
constexpr float cCameraRadius = 0.2f;
}  // namespace

void WallClearance::Awake() {
    mPlace = GetTransform().LocalPosition();
}

void WallClearance::LateUpdate() {
    Transform& self = GetTransform();
    const Transform* parent = self.Parent();
    if (!parent) return;
    self.SetLocalPosition(mPlace);
    const glm::vec3 place = self.Position();
    const glm::vec3 look = parent->Position() + glm::vec3(0.0f, lookHeight, 0.0f);
    if (auto stop = SphereCast(GetWorld(), look, place, cCameraRadius)) self.SetPosition(stop->point);
}

}  // namespace fd
