// A prop that spins about its own X and Y axes (the football uses it while rolling).
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// Each frame rotates the own transform, about its own axes, by (90, 90, 0) degrees per second
/// divided by `speed`: 22.5 degrees per second with the default 4. A larger `speed` spins slower.
/// A `speed` of 0 (or not a finite number) is a scene fault: the object stands still and one error
/// line is logged.
class RotateCar : public Component {
public:
    FD_COMPONENT(RotateCar)
    static void Describe(TypeInfo<RotateCar>& t) { FD_FIELD(t, speed); }

    void Update() override;

    float speed = 4.0f;  ///< divisor of the spin rate; 0 is a scene fault

private:
    bool mFaultLogged = false;
};

}  // namespace fd
