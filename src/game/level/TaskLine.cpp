// The task line follows the task panel: hidden before and while it is open, shown from its OK on.
#include "game/level/TaskLine.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace fd {

void TaskLine::Awake() {
    Show(false);
}

void TaskLine::LateUpdate() {
    const bool panelOpen = panel && panel->ActiveInHierarchy();
    mPanelSeen = mPanelSeen || panelOpen;
    const bool covered = std::any_of(hideWhile.begin(), hideWhile.end(),
                                     [](const Ref<SceneObject>& o) { return o && o->ActiveInHierarchy(); });
    const bool on = mPanelSeen && !panelOpen && !covered && source && !source->Text().empty();
    if (on) {
        TextLabel& line = Require<TextLabel>();
        if (line.Text() != source->Text()) line.SetText(source->Text());
    }
    Show(on);
}

void TaskLine::Show(bool on) {
    TextLabel* line = GetComponent<TextLabel>();
    if (line && line->IsEnabled() != on) line->SetEnabled(on);
    mShowing = on;
}

}  // namespace fd
