// The success camera stands in front of the character; in a small room that spot is often beyond a
// wall, and the picture would be the wall's back.
#include "game/characters/WallClearance.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace fd {

namespace {
constexpr float cWallGap = 0.1f;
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
    const auto hit = LineCast(GetWorld(), look, place);
    if (hit && hit->collider && hit->collider->Object().CompareTag("Wall"))
        self.SetPosition(hit->point + hit->normal * cWallGap);
}

}  // namespace fd
