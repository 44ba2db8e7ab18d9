// Idle, walk and run animation of the player character, from the forward axis, the sprint state
// and ground contact; drives either a state animator or a clip animation on the model.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

/// Each frame (not while the global time scale is 0), with v = "Vertical":
/// - first the airborne look: animator mode clears "walk", clip mode cross-fades to `run`;
/// - then, only when the player's mover last touched ground below: animator mode sets "walk" true
///   for 0.01 < v < 0.9, v > 0.9 or v < −0.01, otherwise "idle" true; clip mode cross-fades to `walk`
///   for 0.01 < v < 0.9, to `run` for v > 0.9 while the PlayerInputControllerC on this object
///   sprints, to `walk` for v > 0.9 otherwise, and to `idle` for everything else (backwards too).
/// At start the run speed is set from `runMaxAnimationSpeed` (animator speed in animator mode, the
/// `run` clip's speed in clip mode). A model without the animation of its mode is a scene fault.
class PlayerAnimationC : public Component {
public:
    FD_COMPONENT(PlayerAnimationC)
    static void Describe(TypeInfo<PlayerAnimationC>& t) {
        FD_FIELD(t, b_Animator);
        FD_FIELD(t, runMaxAnimationSpeed);
        FD_FIELD(t, backMaxAnimationSpeed);
        FD_FIELD(t, sprintAnimationSpeed);
        FD_FIELD(t, mainModel);
        FD_FIELD(t, idle);
        FD_FIELD(t, walk);
        FD_FIELD(t, run);
        FD_FIELD(t, jump);
        FD_FIELD(t, die);
        FD_FIELD(t, attack);
        FD_INTERNAL(t, player);
        FD_OP(t, AnimationSpeedSet);
        FD_OP(t, AnimPlay);
    }

    static constexpr float cWalkThreshold = 0.01f;
    static constexpr float cRunThreshold = 0.9f;

    /// Start rather than Awake: the model's clip animation must have built its clip states first.
    void Start() override;
    void Update() override;

    /// Sets the run playback speed to `runMaxAnimationSpeed` (see the class comment).
    void AnimationSpeedSet();
    /// Logs "kjas" and plays `die` on the model's clip animation.
    void AnimPlay();

    /// The object whose character mover tells ground contact (the own object).
    SceneObject* Player() const { return player.Get(); }
    /// "Vertical" as read in the last frame that ran.
    float MoveVertical() const { return mMoveVertical; }

    bool b_Animator = false;  ///< true: state animator on mainModel; false: clip animation on mainModel
    float runMaxAnimationSpeed = 1.0f;
    float backMaxAnimationSpeed = 1.0f;  ///< kept for the scenes; nothing reads it
    float sprintAnimationSpeed = 1.5f;   ///< kept for the scenes; nothing reads it
    Ref<SceneObject> mainModel;          ///< the own object when not set
    AnimationClip idle;
    AnimationClip walk;
    AnimationClip run;
    AnimationClip jump;  ///< borrowed by the eating chore
    AnimationClip die;
    AnimationClip attack;  ///< kept for the scenes; nothing reads it

private:
    Ref<SceneObject> player;
    float mMoveVertical = 0.0f;
};

}  // namespace fd
