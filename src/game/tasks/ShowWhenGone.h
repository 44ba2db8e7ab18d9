// Switches one thing on when another is gone: a kid lying in bed gives way to the kid up and dressed
// once the step that woke them is done.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fd {

/// On an active object. In the first frame in which `gone` is absent (destroyed, or never set), it
/// deactivates `hide` and activates `show` (either may be empty), once; it does nothing more after that.
class ShowWhenGone : public Component {
public:
    FD_COMPONENT(ShowWhenGone)
    static void Describe(TypeInfo<ShowWhenGone>& t) {
        FD_FIELD(t, gone);
        FD_FIELD(t, show);
        FD_FIELD(t, hide);
    }

    Ref<SceneObject> gone;
    Ref<SceneObject> show;
    Ref<SceneObject> hide;

    void Update() override;

private:
    bool mDone = false;
};

}  // namespace fd
