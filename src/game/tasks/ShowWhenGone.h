// Switches one thing on when another is gone: a kid in bed climbs out and gives way to the kid up and
// dressed once the step that woke them is done.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fd {

/// On an active object. In the first frame in which `gone` is absent (destroyed, or never set), it
/// plays the state `play` on the StateAnimator of `hide` (when both are set), and `after` seconds
/// later (at once when no state plays) deactivates `hide` and activates `show` (either may be empty),
/// once; it does nothing more after that. So the clip can carry the figure to where its stand-in
/// stands, and the swap shows no jump. With `inPlace`, `show` first takes the place of `hide` over
/// the floor (its x and z, and its heading; `show` keeps its own height): a passenger seated in a car
/// that stopped anywhere gets out beside it.
class ShowWhenGone : public Component {
public:
    FD_COMPONENT(ShowWhenGone)
    static void Describe(TypeInfo<ShowWhenGone>& t) {
        FD_FIELD(t, gone);
        FD_FIELD(t, show);
        FD_FIELD(t, hide);
        FD_FIELD(t, play);
        FD_FIELD(t, after);
        FD_FIELD(t, inPlace);
    }

    Ref<SceneObject> gone;
    Ref<SceneObject> show;
    Ref<SceneObject> hide;
    std::string play;
    float after = 0.0f;
    bool inPlace = false;

    void Update() override;

private:
    bool mSeenGone = false;
    bool mDone = false;
    float mLeft = 0.0f;  // seconds until the swap, once gone
};

}  // namespace fd
