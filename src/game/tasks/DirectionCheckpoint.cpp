// The action checkpoint's steps. Button listeners hold the checkpoint weakly: a shared on-screen
// button keeps the listeners of checkpoints that are gone, and those do nothing.
#include "game/tasks/DirectionCheckpoint.h"

#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/StateAnimator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "game/level/ActionCaption.h"
#include "engine/ui/ImageWidget.h"
#include "game/driving/TriggerScript.h"
#include "game/level/GameManager.h"
#include "game/tasks/TaskSupport.h"
#include "packages/minimap/MinimapController.h"
#include "packages/vehicle/CarController.h"

namespace fd {

void DirectionCheckpoint::Describe(TypeInfo<DirectionCheckpoint>& t) {
    FD_FIELD(t, NextParticle);
    FD_FIELD(t, PickBrush);
    FD_FIELD(t, BrushInHand);
    FD_FIELD(t, PositionSet);
    FD_FIELD(t, Player);
    FD_FIELD(t, OnItems);
    FD_FIELD(t, OffItems);
    FD_FIELD(t, GM);
    FD_FIELD(t, PlayAnimation);
    FD_FIELD(t, BrushAnim);
    FD_FIELD(t, SitStool);
    FD_FIELD(t, ActionButton);
    FD_FIELD(t, b_CarEnter);
    FD_FIELD(t, b_Pick);
    FD_FIELD(t, b_bpick);
    FD_FIELD(t, b_Drop);
    FD_FIELD(t, b_bDrop);
    FD_FIELD(t, b_Animator);
    FD_OP(t, CheckPointTask);
    FD_OP(t, ItemChange);
    FD_OP(t, f_CarEnter);
    FD_OP(t, FadeOff);
    FD_OP(t, F_onJoyStick);
}

namespace {

/// A step that is taken shows no marker from then on, even while its object lingers for an animation
/// or a fade to end: the next step's marker (or the success view) is the only one on screen.
void HideMarker(SceneObject& step) {
    // The marker is optional: a step without a particle system passes through unchanged.
    if (ParticleSystem* marker = step.GetComponent<ParticleSystem>()) marker->Stop();
}

}  // namespace

void DirectionCheckpoint::RemoveSelf(float delaySeconds) {
    // The marker stops now whatever the delay. With 2 s the object lives on that long and its
    // scheduled operations can still run.
    HideMarker(Object());
    GetWorld().Destroy(Object(), delaySeconds);
}

// ------------------------------------------------------------------ entry and leave

const char* DirectionCheckpoint::ActionName() const {
    // The first match wins, so the order matters: a step with PlayAnimation, b_Pick and BrushAnim
    // all set reads "Pick up", not "Clean". PlayAnimation without a pick or drop flag falls
    // through to the last two lines.
    if (SitStool) return "Sit";
    if (PlayAnimation && (b_Pick || b_bpick)) return "Pick up";
    if (PlayAnimation && (b_Drop || b_bDrop)) return "Put down";
    if (BrushAnim) return "Clean";
    return "Go";
}

void DirectionCheckpoint::OnTriggerEnter(Collider& other) {
    SceneObject& entering = other.Object();
    if (entering.CompareTag("Player")) {
        // Stored before the branches because CheckPointTask reads Player, whether it is called
        // directly below or later from the button.
        Player = &entering;
        if (b_CarEnter) {
            b_CarEnter->Object().SetActive(true);
            b_CarEnter->AddListener(GuardedListener(*this, "f_CarEnter", &DirectionCheckpoint::f_CarEnter));
        } else if (ActionButton) {
            ShowActionButton(*ActionButton, Object(), ActionName());
            ActionButton->AddListener(
                GuardedListener(*this, "CheckPointTask", &DirectionCheckpoint::CheckPointTask));
        } else {
            CheckPointTask();
        }
    }
    if (entering.CompareTag("Car")) {
        NextParticle->SetActive(true);
        RemoveSelf();
    }
}

void DirectionCheckpoint::OnTriggerExit(Collider& other) {
    if (other.Object().CompareTag("Player") && ActionButton) ActionButton->Object().SetActive(false);
    if (b_CarEnter) b_CarEnter->Object().SetActive(false);
}

// ------------------------------------------------------------------ the task

void DirectionCheckpoint::CheckPointTask() {
    // The task can also start on entry with no button assigned, hence the test.
    if (ActionButton) ActionButton->Object().SetActive(false);

    // This mode returns before the shared part below, so NextParticle is not lit and neither the
    // items nor the pick and drop bools are touched.
    if (b_Animator) {
        if (PositionSet) Player->GetTransform().SetRotation(PositionSet->GetTransform().Rotation());
        RequireOn<StateAnimator>(PickBrush).SetEnabled(true);
        // Scheduled on the controller's TriggerScript, so removing this checkpoint does not cancel it.
        RequireOn<TriggerScript>(GM).Schedule("StayinParking", 1.0f);
        RemoveSelf(2.0f);
        return;
    }

    // NextParticle may be absent here; the car branch and f_CarEnter use it without a test.
    if (NextParticle) NextParticle->SetActive(true);
    // BrushAnim is tested before SitStool, so a step with both set plays "Brush" and does not move
    // the player to the stool.
    if (BrushAnim) {
        RequireOn<StateAnimator>(Player).Play("Brush");
        GameManager::Instance->Joystick->SetActive(false);
        Schedule("F_onJoyStick", 2.0f);
    } else if (SitStool) {
        RequireOn<StateAnimator>(Player).Play("Sitt");
        Transform& player = Player->GetTransform();
        player.SetPosition(PositionSet->GetTransform().Position());
        player.SetRotation(PositionSet->GetTransform().Rotation());
        // ItemChange already requests removal, but the object lasts until the end of the frame, so
        // the lines below still run. With PickBrush set and no PlayAnimation, the stool step then
        // leaves at the PlayAnimation test.
        ItemChange();
    }
    // The stool step has already taken this rotation; for the other steps this is where the player
    // is turned.
    if (PositionSet) Player->GetTransform().SetRotation(PositionSet->GetTransform().Rotation());

    if (!PickBrush) {
        // The brushing step must outlive its scheduled F_onJoyStick, which would be dropped if the
        // checkpoint went at once, leaving the joystick hidden.
        RemoveSelf(BrushAnim ? 2.0f : 0.0f);
        return;
    }
    if (!PlayAnimation) return;  // this checkpoint stays in the level

    StateAnimator& animator = RequireOn<StateAnimator>(Player);
    // Within each pair the put-down flag is applied last and wins: b_Pick and b_Drop both true set
    // "TrayPick" to true, then false.
    if (b_Pick) animator.SetBool("TrayPick", true);
    if (b_Drop) animator.SetBool("TrayPick", false);
    if (b_bpick) animator.SetBool("BasketPick", true);
    if (b_bDrop) animator.SetBool("BasketPick", false);
    animator.Play(PlayAnimation.name);
    // Called directly because RemoveSelf, which also stops the marker, is reached only through
    // ItemChange a second later.
    HideMarker(Object());
    GameManager::Instance->Joystick->SetActive(false);
    // ItemChange ends by removing the checkpoint, which drops pending operations. The joystick
    // call must therefore not be due later than the swap.
    Schedule("F_onJoyStick", 1.0f);
    Schedule("ItemChange", 1.0f);
}

void DirectionCheckpoint::ItemChange() {
    for (auto& item : OnItems) item->SetActive(true);
    for (auto& item : OffItems) item->SetActive(false);
    // PickBrush and BrushInHand are used without a test, so a step that gets here needs both;
    // either item list may be empty.
    PickBrush->SetActive(false);
    BrushInHand->SetActive(true);
    RemoveSelf();
}

void DirectionCheckpoint::F_onJoyStick() {
    // Goes through the shared instance, so the brushing and pick steps work without GM being
    // assigned.
    GameManager::Instance->Joystick->SetActive(true);
}

// ------------------------------------------------------------------ getting into the car

void DirectionCheckpoint::f_CarEnter() {
    GameManager& gm = *GM;
    gm.FadeImage->Object().SetActive(true);
    // Scheduled early, so if a later access in this operation fails, the fade still clears and the
    // checkpoint is still removed.
    Schedule("FadeOff", 1.0f);
    gm.RequireOn<CarController>(gm.CarPlayer).SetEnabled(true);
    b_CarEnter->Object().SetActive(false);
    gm.MoveCamera->Object().SetActive(false);
    gm.DriveCamera->SetActive(true);
    gm.ShowGameGUI();
    // The walking controls are hidden after ShowGameGUI so that they end up hidden whatever that
    // call does to them.
    gm.Joystick->SetActive(false);
    gm.TrackPad->SetActive(false);
    gm.SprintButton->SetActive(false);
    gm.Player->Object().SetActive(false);
    gm.RequireOn<MinimapController>(gm.MiniMap).SetTarget(gm.CarPlayer->GetTransform());
    NextParticle->SetActive(true);
    gm.RequireOn<RigidBody>(gm.CarPlayer).constraints = BodyConstraints::None;
    for (auto& item : OffItems) item->SetActive(false);
}

void DirectionCheckpoint::FadeOff() {
    GM->FadeImage->Object().SetActive(false);
    RemoveSelf();
}

}  // namespace fd
