// An action checkpoint: a trigger volume where the player performs one step of a chore (pick up or
// put down an item, brush, sit on a stool, an animation that ends the level, or getting into the car).
#pragma once

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

class Button;
class GameManager;

/// What a checkpoint does is chosen by which references are set and which flags are true:
///  - `b_Animator`: the player faces `PositionSet`, `PickBrush`'s state animator starts, the
///    level-success sequence runs 1 s later (on the controller's TriggerScript); removed after 2 s.
///  - `BrushAnim` without `PickBrush`: state "Brush", joystick hidden for 2 s; removed after 2 s.
///  - `SitStool` (with `PositionSet`, `PickBrush`, `BrushInHand`): state "Sitt", player placed on the
///    stool spot, items swapped at once; removed at the end of the frame.
///  - `PlayAnimation` with `PickBrush` and `BrushInHand`: the four pick/drop flags set the animator bools
///    "TrayPick" and "BasketPick" (in the order b_Pick, b_Drop, b_bpick, b_bDrop), the clip's state
///    plays, joystick hidden for 1 s, items swapped after 1 s; removed then.
///  - none of `BrushAnim`, `SitStool`, `PickBrush`: `NextParticle` lit; removed at once.
///  - `PickBrush` alone: `NextParticle` lit and the player turned; the checkpoint stays.
/// With `b_CarEnter` set, entry shows that button and its press runs `f_CarEnter`; otherwise with
/// `ActionButton` set, entry shows it and its press runs `CheckPointTask`; otherwise the task runs on
/// entry. A listener is added on every entry by the player and none is ever removed; one whose
/// checkpoint is gone does nothing. A collider tagged "Car" entering lights `NextParticle` and removes
/// the checkpoint without its task. Missing required references are level-content faults: the engine
/// logs the failed access and the rest of that operation does not run.
class DirectionCheckpoint : public Component {
public:
    FD_COMPONENT(DirectionCheckpoint)
    static void Describe(TypeInfo<DirectionCheckpoint>& t);

    Ref<SceneObject> NextParticle;
    Ref<SceneObject> PickBrush;    ///< the item in the world; in animator mode its state animator starts
    Ref<SceneObject> BrushInHand;  ///< the item in the player's hand
    Ref<SceneObject> PositionSet;  ///< the spot whose rotation (and for the stool, position) the player takes
    Ref<SceneObject> Player;       ///< written on every entry by the player
    std::vector<Ref<SceneObject>> OnItems;
    std::vector<Ref<SceneObject>> OffItems;
    Ref<GameManager> GM;
    AnimationClip PlayAnimation;  ///< its name is the player's animator state for a pick or put-down
    AnimationClip BrushAnim;      ///< only its presence matters: the brushing step
    AnimationClip SitStool;       ///< only its presence matters: the stool step
    Ref<Button> ActionButton;
    Ref<Button> b_CarEnter;
    bool b_Pick = false;   ///< "TrayPick" := true
    bool b_bpick = false;  ///< "BasketPick" := true
    bool b_Drop = false;   ///< "TrayPick" := false
    bool b_bDrop = false;  ///< "BasketPick" := false
    bool b_Animator = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void CheckPointTask();
    /// Shows `OnItems`, hides `OffItems` and `PickBrush`, shows `BrushInHand`, removes the checkpoint.
    void ItemChange();
    /// Getting into the car: fade, car controller on, chase camera, driving controls, walking controls
    /// and character hidden, minimap on the car, next marker, car released. `FadeOff` follows after 1 s.
    void f_CarEnter();
    /// Hides the fade image and removes the checkpoint.
    void FadeOff();
    /// Shows the controller instance's joystick again.
    void F_onJoyStick();

    /// The action button's word for this step: "Sit" for the stool, "Pick up" or "Put down" for a pick
    /// or put-down, "Clean" for the brushing step, else "Go"; an ActionCaption on the step's object
    /// names it instead.
    const char* ActionName() const;

private:
    void RemoveSelf(float delaySeconds = 0.0f);
};

}  // namespace fd
