// Constant spinner.
#include "game/characters/RotateCar.h"

#include <cmath>

#include "engine/core/World.h"

namespace fd {

void RotateCar::Update() {
    // A divisor of 0 (or a speed that is not a number) would put NaN into the rotation and, through
    // it, into every child: such a prop stands still and the fault is logged once.
    if (speed == 0.0f || !std::isfinite(speed)) {
        if (!mFaultLogged) {
            mFaultLogged = true;
            GetWorld().GetLog().Error("RotateCar on " + Object().Path() + ": speed " + std::to_string(speed) +
                                      " cannot divide the spin rate; the object stands still");
        }
        return;
    }
    GetTransform().Rotate(glm::vec3(90.0f, 90.0f, 0.0f) * GetWorld().GetTime().deltaTime / speed,
                          Space::Self);
}

}  // namespace fd
