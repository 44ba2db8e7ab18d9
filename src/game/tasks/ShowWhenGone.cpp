// Watches a reference go absent.
#include "game/tasks/ShowWhenGone.h"

#include "engine/core/SceneObject.h"

namespace fd {

void ShowWhenGone::Update() {
    if (mDone || gone) return;
    mDone = true;
    if (hide) hide->SetActive(false);
    if (show) show->SetActive(true);
}

}  // namespace fd
