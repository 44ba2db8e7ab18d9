// Collider components: box, sphere, capsule and static triangle mesh, each with a trigger flag.
// The physics system gives them bodies in its Bullet world while they are enabled and active.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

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
    /// Fields every collider shares; each shape's Describe calls it.
    template <class T>
    static void DescribeCommon(TypeInfo<T>& t) {
        FD_FIELD(t, isTrigger);
        FD_FIELD(t, center);
    }

    bool isTrigger = false;
    glm::vec3 center{0.0f};  ///< local offset of the shape's centre, metres
};

/// `size` is the full extent along each local axis, metres.
class BoxCollider : public Collider {
public:
    FD_COMPONENT(BoxCollider)
    static void Describe(TypeInfo<BoxCollider>& t) {
        DescribeCommon(t);
        FD_FIELD(t, size);
    }
    glm::vec3 ShapeSize() const override { return size; }
    glm::vec3 size{1.0f};
};

class SphereCollider : public Collider {
public:
    FD_COMPONENT(SphereCollider)
    static void Describe(TypeInfo<SphereCollider>& t) {
        DescribeCommon(t);
        FD_FIELD(t, radius);
    }
    glm::vec3 ShapeSize() const override { return {radius, 0.0f, 0.0f}; }
    float radius = 0.5f;
};

/// Along local Y; `height` is the full height including both caps.
class CapsuleCollider : public Collider {
public:
    FD_COMPONENT(CapsuleCollider)
    static void Describe(TypeInfo<CapsuleCollider>& t) {
        DescribeCommon(t);
        FD_FIELD(t, radius);
        FD_FIELD(t, height);
    }
    glm::vec3 ShapeSize() const override { return {radius, height, 0.0f}; }
    float radius = 0.5f;
    float height = 2.0f;
};

/// Static level geometry from the object's MeshFilter.
class MeshCollider : public Collider {
public:
    FD_COMPONENT(MeshCollider)
    static void Describe(TypeInfo<MeshCollider>& t) { DescribeCommon(t); }
};

/// What a collision callback receives.
struct Collision {
    Collider* collider = nullptr;  ///< the other object's collider
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    SceneObject& Other() const { return collider->Object(); }
};

}  // namespace fd
