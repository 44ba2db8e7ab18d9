// Colliders join the physics world while they are enabled and active.
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace fd {

void Collider::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetWorld())) physics->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* physics = PhysicsSystem::Of(GetWorld())) physics->Remove(*this);
}

void Collider::ShapeChanged() {
    mPhysics->Reshape(*this);
}

}  // namespace fd
