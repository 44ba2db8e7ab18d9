// What the game canvas shows fits the moment: the controls of the walk on foot and of the car in it,
// the eating button where eating is a step, no control left under an open panel, and the help for
// what the player is doing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "game/level/GameManager.h"

namespace fd {

/// Sits on the game canvas' object and works only through Canvas components of its own choosing
/// (nested canvases on the controls' objects), never through the active flags the level controller
/// and the steps switch, so the panels' show-and-hide stays theirs. Each frame, after the game's
/// updates:
///  - while any of `Panels` is showing, every canvas of `Covered` is disabled (the controls under it
///    neither draw nor take presses); they come back when the last panel closes;
///  - `EatingButton` is enabled only while the player is on foot, no panel shows and one of
///    `EatingSteps` is lit (its object active).
/// `Help` is the "?" button: in the car it opens the driving help (`GameManager.ShowDriveControls`),
/// on foot `WalkHelp`; both hold game time still until closed (`CloseWalkHelp`, or the driving help's
/// own buttons).
class HudFit : public Component {
public:
    FD_COMPONENT(HudFit)
    static void Describe(TypeInfo<HudFit>& t);

    Ref<GameManager> GM;
    std::vector<Ref<SceneObject>> Panels;
    std::vector<Ref<Canvas>> Covered;
    Ref<Canvas> EatingButton;
    std::vector<Ref<SceneObject>> EatingSteps;
    Ref<SceneObject> WalkHelp;

    void LateUpdate() override;

    void Help();
    void CloseWalkHelp();

    /// True while the player sits in the car: the car is out and the player character is not.
    bool Driving() const;
    /// True while one of `Panels` shows.
    bool PanelShowing() const;
};

}  // namespace fd
