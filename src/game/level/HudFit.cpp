// Run after the updates, so a panel opened by this frame's press already has the controls off when the
// frame is drawn.
#include "game/level/HudFit.h"

#include "engine/core/World.h"

namespace fd {

// Works out afresh each frame, from the panels, the eating steps and the controller's player,
// which canvases are enabled, so nothing is carried over between frames. Help stops game time for
// the walk help and CloseWalkHelp starts it again.
void HudFit::Describe(TypeInfo<HudFit>& t) {
    FD_FIELD(t, GM);
    FD_FIELD(t, Panels);
    FD_FIELD(t, Covered);
    FD_FIELD(t, EatingButton);
    FD_FIELD(t, EatingSteps);
    FD_FIELD(t, WalkHelp);
    FD_OP(t, Help);
    FD_OP(t, CloseWalkHelp);
}

bool HudFit::Driving() const {
    // The car alone does not decide it: with both objects active the player counts as on foot.
    return GM->CarPlayer->ActiveSelf() && !GM->Player->Object().ActiveSelf();
}

bool HudFit::PanelShowing() const {
    // Empty references are skipped, and a panel under an inactive parent does not count as
    // showing.
    for (const Ref<SceneObject>& panel : Panels)
        if (const SceneObject* p = panel.Get(); p && p->ActiveInHierarchy()) return true;
    return false;
}

void HudFit::LateUpdate() {
    const bool covered = PanelShowing();
    for (const Ref<Canvas>& canvas : Covered) canvas->SetEnabled(!covered);
    bool eatingStep = false;
    for (const Ref<SceneObject>& step : EatingSteps)
        if (const SceneObject* s = step.Get(); s && s->ActiveInHierarchy()) eatingStep = true;
    EatingButton->SetEnabled(eatingStep && !covered && GM->Player->Object().ActiveSelf());
}

void HudFit::Help() {
    GM->ButtonClickSound();
    if (Driving()) {
        GM->ShowDriveControls();
        return;
    }
    WalkHelp->SetActive(true);
    GetWorld().SetTimeScale(0.0f);
}

void HudFit::CloseWalkHelp() {
    GM->ButtonClickSound();
    WalkHelp->SetActive(false);
    GetWorld().SetTimeScale(1.0f);
}

}  // namespace fd
