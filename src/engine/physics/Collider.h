// The base of the collider components: a trigger flag, a centre, and the body shape each kind gives.
// The physics system gives colliders bodies in its Bullet world while they are enabled and active.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <span>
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
    /// The collider's bytes from `isTrigger` through the last field ShapeSize reads (so `center` and
    /// every shape field lie inside). While they stay the same, so do the shape and its key; the physics
    /// system compares them each step before it asks ShapeSize. Each shape that overrides ShapeSize
    /// overrides this too, ending at its last shape field.
    virtual std::span<const std::byte> ShapeBytes() const { return BytesThrough(center); }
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

protected:
    /// This collider's bytes from `isTrigger` through `last`, a field declared after it.
    template <class Field>
    std::span<const std::byte> BytesThrough(const Field& last) const {
        const auto* first = reinterpret_cast<const std::byte*>(&isTrigger);
        const auto* end = reinterpret_cast<const std::byte*>(&last + 1);
        return {first, static_cast<std::size_t>(end - first)};
    }
};

}  // namespace fd
