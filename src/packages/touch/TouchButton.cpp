// Holding a touch button holds its named Input button.
#include "packages/touch/TouchButton.h"

#include "engine/core/World.h"

namespace fd {

void TouchButton::Press() {
    if (!IsActiveAndEnabled() || mHeld) return;
    GetWorld().GetInput().SetButton(buttonName, true);
    mHeld = true;
}

void TouchButton::Release() {
    if (!mHeld) return;
    GetWorld().GetInput().SetButton(buttonName, false);
    mHeld = false;
}

}  // namespace fd
