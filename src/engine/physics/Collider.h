// The base of the collider components: a trigger flag, a centre, and the body shape each kind gives.
// The physics system gives colliders bodies in its Bullet world while they are enabled and active.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace fd {

/// While enabled and active, a collider has a body in the world's PhysicsSystem (when there is one):
/// dynamic with a non-kinematic RigidBody on its object, kinematic with a kinematic one, else static.
class Collider : public Component {
public:
    static void Describe(TypeInfo<Collider>&) {}
    void OnEnable() override;
    void OnDisable() override;
    /// The shape's own measures (size, or radius and height), so the physics system can tell when
    /// a script changed them.
    virtual glm::vec3 ShapeSize() const { return glm::vec3(0.0f); }
    /// The body's shape with the object's `scale` (absolute, per axis) baked in; nothing, with `why`
    /// filled in, when this collider cannot have a body.
    virtual std::optional<ShapeDesc> BodyShape(const glm::vec3& scale, std::string& why) const = 0;
    /// Fields every collider shares; each shape's Describe calls it.
    template <class T>
    static void DescribeCommon(TypeInfo<T>& t) {
        FD_FIELD(t, isTrigger);
        FD_FIELD(t, center);
    }

    bool isTrigger = false;
    glm::vec3 center{0.0f};  ///< local offset of the shape's centre, metres
};

}  // namespace fd
