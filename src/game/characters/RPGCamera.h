// The orbit camera of the walking levels: the track pad turns it around the player character, and
// walls between the character and the camera pull it in.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace fd {

class MeshRenderer;

/// After each frame: yaw += "Mouse X" × xSpeed × 0.02 and pitch −= "Mouse Y" × ySpeed × 0.02 (a fixed
/// factor, not the frame time), pitch clamped to [yMinLimit, yMaxLimit]; the camera takes the rotation
/// (pitch, yaw, 0) and stands `distance` behind `target` (shifted sideways by `targetSide`, raised by
/// `targetHeight`). While "Horizontal" or "Vertical" is non-zero the target is turned to the yaw.
/// The arm from the target's look point to that spot is a spring arm: a ball of `cameraRadius` swept
/// along it against the level's static geometry (walls, furniture, ceilings, whatever their tag) stops
/// where it first touches, and the camera stands there, so it is never inside a wall and always sees
/// the target; once the way clears it lets the arm out again at `armReturnSpeed`. The line cast from
/// the look point to the camera is still made and kept (LastHit). What the arm does not keep out (a
/// moving thing: the car, a door leaf, someone standing there) and still stands between the camera and
/// the look point is faded for that frame: its MeshRenderers, and those under it, drawn at
/// `occluderAlpha`, and put back as they were once it no longer stands in the way.
/// Yaw and pitch start from the object's placement; at its first LateUpdate (once the level has placed
/// the player), and whenever the target has been put somewhere else (moved over 2.5 m in a frame), the
/// yaw turns to the target's heading, so it starts behind them looking where they face; when a wall
/// behind them would pull the arm in below half its length there, it starts instead from the nearest
/// heading (45° steps either way) that leaves that much room, or the one with the most.
/// A missing `target` is a scene fault (logged).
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
        FD_FIELD(t, cameraRadius);
        FD_FIELD(t, armReturnSpeed);
        FD_FIELD(t, occluderAlpha);
    }

    /// Brings an angle below −360 or above 360 back by one turn, then clamps it to [min, max] (degrees).
    static float ClampAngle(float angle, float min, float max);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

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
    float yMinLimit = -10.0f;     ///< degrees
    float yMaxLimit = 70.0f;      ///< degrees
    float cameraRadius = 0.2f;    ///< metres kept between the camera and any wall. [Limit: > 0]
    float armReturnSpeed = 4.0f;  ///< metres per second the arm lets out again; 0 = at once
    float occluderAlpha = 0.3f;   ///< how much of a thing in the way still shows, 0..1

    /// Turns the camera to `yawDeg` and `pitchDeg` (the pitch clamped to the limits), as the track pad
    /// would; the next LateUpdate places it.
    void SetAngles(float yawDeg, float pitchDeg);
    /// How far the camera stands from the look point after the last LateUpdate, metres.
    float ArmLength() const { return mArm; }

private:
    /// How long the spring arm would be with the camera at `yawDeg` (and the current pitch), metres.
    float ArmReach(float yawDeg) const;
    /// `yawDeg` when the arm has room there, else the nearest heading that has.
    float ClearestYaw(float yawDeg) const;
    static constexpr float cClearArm = 0.5f;  // of `distance`: room enough behind the target
    float mX = 0.0f;
    float mY = 0.0f;
    void FadeWhatStandsInTheWay(const glm::vec3& lookPoint);
    void RestoreFaded();

    struct Faded {
        Ref<MeshRenderer> renderer;
        float alpha;
    };
    float mArm = -1.0f;  // < 0 until the first placement
    glm::vec3 mLastTarget{0.0f};
    std::optional<RaycastHit> mHit;
    std::vector<Faded> mFaded;
};

}  // namespace fd
