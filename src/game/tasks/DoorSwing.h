// A door that swings on its hinge as its animator's bools say, and holds open while someone stands in
// the doorway.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fd {

class StateAnimator;

/// Beside an OnOffEnv, on the trigger volume that is a child of the door's hinge (which carries the
/// StateAnimator). Each Update the `leaf` (the drawn door, with its solid collider, turning about the
/// hinge's vertical axis; shut it lies along the hinge's +X) turns towards open, `openAngle` degrees,
/// while the bool "Open" is set or a collider tagged "Player" is inside this volume (unless "Close" is
/// set), and back to shut (0) otherwise, at `speed` degrees a second of game time. It opens away from
/// whoever came in last (to the hinge's +Z side when they came from -Z), so the leaf never sweeps
/// through them. So the door opens when the player comes near, stays open while they are in the
/// doorway, and swings shut once the bools are cleared and the way is clear. Without `leaf` or a
/// hinge animator it does nothing.
class DoorSwing : public Component {
public:
    FD_COMPONENT(DoorSwing)
    static void Describe(TypeInfo<DoorSwing>& t) {
        FD_FIELD(t, leaf);
        FD_FIELD(t, openAngle);
        FD_FIELD(t, speed);
    }

    Ref<Transform> leaf;
    float openAngle = 100.0f;  ///< degrees the leaf turns to open, either way. [Limit: 0..180]
    float speed = 160.0f;      ///< degrees per second. [Limit: > 0]

    /// The leaf's angle about the hinge's +Y now, degrees (0 shut; the sign tells the side).
    float Angle() const { return mAngle; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override { mInside = 0; }
    void Update() override;

private:
    const StateAnimator* Hinge() const;
    float mAngle = 0.0f;
    int mInside = 0;
    float mSide = -1.0f;  // the sign of the angle it opens to
};

}  // namespace fd
