// The orbit camera of the walking levels: the track pad turns it around the player character, and
// walls between the character and the camera pull it in.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace fd {

/// After each frame: yaw += "Mouse X" × xSpeed × 0.02 and pitch −= "Mouse Y" × ySpeed × 0.02 (a fixed
/// factor, not the frame time), pitch clamped to [yMinLimit, yMaxLimit]; the camera takes the rotation
/// (pitch, yaw, 0) and stands `distance` behind `target` (shifted sideways by `targetSide`, raised by
/// `targetHeight`). While "Horizontal" or "Vertical" is non-zero the target is turned to the yaw.
/// A line cast from the target's look point to the camera that hits an object tagged "Wall" moves the
/// camera to the hit point plus 0.1 m along the hit normal; hits on anything else are ignored.
/// Yaw and pitch start from the object's placement. A missing `target` is a scene fault (logged).
class RPGCamera : public Component {
public:
    FD_COMPONENT(RPGCamera)
    static void Describe(TypeInfo<RPGCamera>& t) {
        FD_FIELD(t, target);
        FD_FIELD(t, targetHeight);
        FD_FIELD(t, targetSide);
        FD_FIELD(t, distance);
        FD_FIELD(t, xSpeed);
        FD_FIELD(t, ySpeed);
        FD_FIELD(t, yMinLimit);
        FD_FIELD(t, yMaxLimit);
    }

    /// Brings an angle below −360 or above 360 back by one turn, then clamps it to [min, max] (degrees).
    static float ClampAngle(float angle, float min, float max);

    void Awake() override;
    void LateUpdate() override;

    /// Current yaw and pitch, degrees.
    float Yaw() const { return mX; }
    float Pitch() const { return mY; }
    /// The last wall test: what the line cast hit, if anything (whatever its tag).
    const std::optional<RaycastHit>& LastHit() const { return mHit; }

    Ref<Transform> target;
    float targetHeight = 1.2f;  ///< metres above the target's origin
    float targetSide = -0.15f;  ///< metres, sideways
    float distance = 4.0f;      ///< metres
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -10.0f;  ///< degrees
    float yMaxLimit = 70.0f;   ///< degrees

private:
    float mX = 0.0f;
    float mY = 0.0f;
    std::optional<RaycastHit> mHit;
};

}  // namespace fd
