// The task line: once the task panel has been confirmed, its text stays on screen, small, at the top.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace fd {

/// On a text object of the in-game display (its own TextLabel shows the line). Each LateUpdate: while
/// `panel` (the task panel) is open the line is hidden; once the panel has been open and is closed
/// again, the line shows `source`'s text (the task text the panel showed), except while one of
/// `hideWhile` (the success and failure panels) is open. Its label is disabled while hidden, so
/// nothing of it is drawn.
class TaskLine : public Component {
public:
    FD_COMPONENT(TaskLine)
    static void Describe(TypeInfo<TaskLine>& t) {
        FD_FIELD(t, source);
        FD_FIELD(t, panel);
        FD_FIELD(t, hideWhile);
    }

    void Awake() override;
    void LateUpdate() override;

    /// Whether the line shows this frame.
    bool Showing() const { return mShowing; }

    Ref<TextLabel> source;
    Ref<SceneObject> panel;
    std::vector<Ref<SceneObject>> hideWhile;

private:
    void Show(bool on);
    bool mPanelSeen = false;
    bool mShowing = false;
};

}  // namespace fd
