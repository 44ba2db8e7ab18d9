// Keeps a camera that rides on a character on the character's side of the walls.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fd {

/// On a camera object that is a child of the character it shows (the success camera). Its place in
/// the scene, relative to the character, is where it stands; each LateUpdate a line is cast from the
/// character's look point (`lookHeight` metres above its origin) to that place, and when a ball of
/// 0.2 m swept along it meets the level's static geometry (a wall, furniture, a ceiling, whatever its
/// tag) the camera stands where the ball stopped instead, as the walking camera does. Without a parent
/// it stays where it is.
class WallClearance : public Component {
public:
    FD_COMPONENT(WallClearance)
    static void Describe(TypeInfo<WallClearance>& t) { FD_FIELD(t, lookHeight); }

    float lookHeight = 1.5f;  ///< metres above the character's origin

    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec3 mPlace{0.0f};  // local position as placed in the scene
};

}  // namespace fd
