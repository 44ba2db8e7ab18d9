// The car's wheels as its model draws them: rolling with the car's speed, the front pair turned by
// the steering.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace fd {

/// On the car object, beside its CarController. `model` is the object under which the car's model
/// puts its nodes: the wheels "WheelFL", "WheelFR", "WheelRL", "WheelRR", each at its wheel's centre
/// and turning about its own X axis, and the front wheels' steering pivots "SteerFL", "SteerFR",
/// turning about Y. Each frame every wheel rolls by the distance the car went (CarController's
/// forward speed times the frame time) over its `wheelRadius`, backwards when reversing, and each
/// pivot turns by the steering the car was last given times its `maxSteerAngle` (positive: to the
/// right, +X; nothing while the car is frozen or switched off). The nodes are looked up by name below
/// `model` until found; one that is missing is left out, and so is everything without `model` or a
/// CarController.
class CarWheels : public Component {
public:
    FD_COMPONENT(CarWheels)
    static void Describe(TypeInfo<CarWheels>& t) { FD_FIELD(t, model); }

    void Update() override;

    /// Radians each wheel has rolled, in [0, 2 pi).
    float Roll() const { return mRoll; }

    Ref<Transform> model;

private:
    static constexpr std::array<const char*, 4> cWheels{"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    static constexpr std::array<const char*, 2> cPivots{"SteerFL", "SteerFR"};
    Transform* Node(Ref<Transform>& slot, const char* name);
    std::array<Ref<Transform>, 4> mWheels;
    std::array<Ref<Transform>, 2> mPivots;
    float mRoll = 0.0f;
};

}  // namespace fd
