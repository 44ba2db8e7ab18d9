// Watches a reference go absent, lets the hidden one's last clip play, then swaps.
#include "game/tasks/ShowWhenGone.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/StateAnimator.h"

namespace fd {

// Works as a small one-way state machine run once a frame: waiting for the reference to go,
// counting down, then done.
void ShowWhenGone::Update() {
    if (mDone) return;
    if (!mSeenGone) {
        if (gone) return;
        mSeenGone = true;
        // With no animator or no clip name, mLeft stays 0 and the swap happens in this same frame.
        StateAnimator* animator = hide && !play.empty() ? hide->GetComponent<StateAnimator>() : nullptr;
        if (animator) {
            animator->Play(play);
            mLeft = after;
        }
    } else {
        // The first frame sets the time and later ones use it up: 1.0 at 0.25 s a frame swaps on
        // the fourth frame after.
        mLeft -= GetWorld().GetTime().deltaTime;
    }
    if (mLeft > 0.0f) return;
    mDone = true;
    if (inPlace && hide && show) {
        const Transform& from = hide->GetTransform();
        Transform& to = show->GetTransform();
        to.SetPosition({from.Position().x, to.Position().y, from.Position().z});
        to.SetEulerAngles({0.0f, from.EulerAngles().y, 0.0f});
    }
    if (hide) hide->SetActive(false);
    if (show) show->SetActive(true);
}

}  // namespace fd
