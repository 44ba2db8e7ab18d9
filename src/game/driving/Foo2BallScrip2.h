// The football game with two kids: four presses of the action button, the ball to a kid and back
// each time, then the level-success sequence.
#pragma once

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

class Button;
class GameManager;

/// On the marked spot: a trigger volume with a BoxCollider and a ParticleSystem, and four children
/// with particle systems. The player walking in is put at PlayerKickPosition and the cameras switch;
/// each press kicks the ball (its TranslaeObject heads for a kid, its first child's RotateCar spins),
/// the kid kicks it back 6 s later and it stops after `girlwait` (first kid) or 6 s (second kid).
/// Between two passes exactly one of KickBall / KickBall1 is bound to ActionButton; during a pass
/// the button is hidden and has no listener. The second completed pass to the second kid starts
/// the level-success sequence 1 s after the ball stops.
class Foo2BallScrip2 : public Component {
public:
    FD_COMPONENT(Foo2BallScrip2)
    static void Describe(TypeInfo<Foo2BallScrip2>& t);

    void OnTriggerEnter(Collider& other) override;
    /// Kicks to the first kid; bound to ActionButton at run time.
    void KickBall();
    /// Kicks to the second kid; bound to ActionButton at run time.
    void KickBall1();

    /// After a kick to the first kid: back after 6 s, stopped after `girlwait` more seconds.
    Sequence KickAgain();
    /// After a kick to the second kid: back after 6 s, stopped 6 s later.
    Sequence KickAgain1();

    Ref<GameManager> GM;
    Ref<Button> ActionButton;  ///< optional
    Ref<SceneObject> PlayerKickPosition;
    Ref<SceneObject> Player;  ///< the object that entered, set at run time
    AnimationClip KickAnim;   ///< its name is the state played on the player's and the kids' animators
    Ref<SceneObject> Ball;
    std::vector<Ref<SceneObject>> KidsPlayer;  ///< [0] first kid, [1] second kid
    int girlwait = 5;                          ///< seconds back from the first kid before the ball stops
    int successcount = 0;                      ///< completed passes to the second kid
    std::vector<Ref<SceneObject>> Camera;      ///< [0] switched off and [1] on when the game starts

private:
    void Kick(int kid);
    void StopBall();
    void PlayKick(const Ref<SceneObject>& who);
    /// Shows ActionButton with `kick` as its only runtime listener (nothing without a button).
    void Arm(void (Foo2BallScrip2::*kick)(), const char* name);
};

}  // namespace fd
