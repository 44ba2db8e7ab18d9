// A camera that keeps the offset it was placed at from the followed object; it never turns.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fd {

/// Follows `player` at a fixed world offset, measured when the object is created. Runs after each
/// frame so it sees where the player ended the frame. A missing `player` is a scene fault (logged).
class CameraController : public Component {
public:
    FD_COMPONENT(CameraController)
    static void Describe(TypeInfo<CameraController>& t) { FD_FIELD(t, player); }

    void Awake() override;
    void LateUpdate() override;

    /// Own world position minus the player's, as measured at creation (metres).
    const glm::vec3& Offset() const { return mOffset; }

    Ref<SceneObject> player;

private:
    glm::vec3 mOffset{0.0f};
};

}  // namespace fd
