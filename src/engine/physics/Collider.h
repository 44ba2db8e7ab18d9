// The base of the collider components: a trigger flag, a centre, and the body shape each kind gives.
// The physics system gives colliders bodies in its Bullet world while they are enabled and active.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace fd {

class PhysicsSystem;

/// While enabled and active, a collider has a body in the world's PhysicsSystem (when there is one):
/// dynamic with a non-kinematic RigidBody on its object, kinematic with a kinematic one, else static.
/// Its shape changes only through its setters, which tell the physics system; the body is remade
/// before the next step. Scene loading writes the fields through the type table before the collider
/// is live, when there is no body to tell.
class Collider : public Component {
public:
    static void Describe(TypeInfo<Collider>&) {}
    void OnEnable() override;
    void OnDisable() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger) { SetShapeField(isTrigger, trigger); }
    /// Local offset of the shape's centre, metres.
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& c) { SetShapeField(center, c); }

    /// The shape's own measures (size, or radius and height), so the physics system can tell whether
    /// a change made a different body.
    virtual glm::vec3 ShapeSize() const { return glm::vec3(0.0f); }
    /// The body's shape with the object's `scale` (absolute, per axis) baked in; nothing, with `why`
    /// filled in, when this collider cannot have a body.
    virtual std::optional<ShapeDesc> BodyShape(const glm::vec3& scale, std::string& why) const = 0;

protected:
    Collider() = default;
    explicit Collider(const glm::vec3& centre) : center(centre) {}

    /// Fields every collider shares; each shape's Describe calls it.
    template <class T>
    static void DescribeCommon(TypeInfo<T>& t) {
        FD_FIELD(t, isTrigger);
        DescribeCenter(t);
    }
    /// Only `center`, for a collider that is never a trigger (a character mover).
    template <class T>
    static void DescribeCenter(TypeInfo<T>& t) {
        FD_FIELD(t, center);
    }
    /// Every shape setter: a new value is stored and, while the collider has a body, told to the
    /// physics system; the same value changes nothing.
    template <class V>
    void SetShapeField(V& field, const V& value) {
        if (field == value) return;
        field = value;
        if (mPhysics) ShapeChanged();
    }

private:
    friend class PhysicsSystem;
    void ShapeChanged();

    // Shape fields carry their scene keys as names, not mName: the type table takes each key from
    // its member, so the name is written once.
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    // Set by the physics system while this collider has a body of its own: where to tell a change.
    PhysicsSystem* mPhysics = nullptr;
    std::uint32_t mBodySlot = 0;
};

}  // namespace fd
