// Holding a touch button holds its named Input button.
#include "packages/touch/TouchButton.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/InterfaceSound.h"

namespace fd {

// Turns a press into one held Input button and a release into letting it go, with mHeld filtering
// out repeats of either.
void TouchButton::Press() {
    if (!IsActiveAndEnabled() || mHeld) return;
    GetWorld().GetInput().SetButton(buttonName, true);
    mHeld = true;
    PlayInterfaceSound(GetWorld(), Object().Path(), tapSound, 0.5f);
}

PressLook TouchButton::LookNow() const {
    if (!mHeld) return {};
    // A pressedScale of 0.2 comes back as 0.5, and 1.3 as 1.0.
    return {pressedTint, std::clamp(pressedScale, 0.5f, 1.0f)};
}

void TouchButton::Release() {
    if (!mHeld) return;
    GetWorld().GetInput().SetButton(buttonName, false);
    mHeld = false;
}

}  // namespace fd
