// A check on the car's body while parking.
#pragma once

#include "engine/core/Component.h"

namespace fd {

/// Logs when its body touches the road or the terrain; the level goes on.
class RayCastParking : public Component {
public:
    FD_COMPONENT(RayCastParking)
    static void Describe(TypeInfo<RayCastParking>&) {}
    void OnCollisionEnter(const Collision& c) override { Check(c); }
    void OnCollisionStay(const Collision& c) override { Check(c); }

private:
    void Check(const Collision& c);
};

}  // namespace fd
