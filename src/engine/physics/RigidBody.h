// A body that the physics step moves (or, when kinematic, that follows its transform).
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace fd {

FD_ENUM_NAMES(BodyConstraints, {BodyConstraints::None, "None"}, {BodyConstraints::FreezeAll, "FreezeAll"},
              {BodyConstraints::FreezeRotation, "FreezeRotation"})

class RigidBody : public Component {
public:
    FD_COMPONENT(RigidBody)
    static void Describe(TypeInfo<RigidBody>& t) {
        FD_FIELD(t, mass);
        FD_FIELD(t, drag);
        FD_FIELD(t, angularDrag);
        FD_FIELD(t, useGravity);
        FD_FIELD(t, isKinematic);
        FD_FIELD(t, constraints);
        FD_FIELD(t, velocity);
    }

    float mass = 1.0f;          ///< kg
    float drag = 0.0f;          ///< linear damping, 1/s
    float angularDrag = 0.05f;  ///< angular damping, 1/s
    bool useGravity = true;
    bool isKinematic = false;
    BodyConstraints constraints = BodyConstraints::None;
    glm::vec3 velocity{0.0f};  ///< m/s; written back after each physics step
};

}  // namespace fd
