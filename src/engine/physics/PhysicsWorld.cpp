// PhysicsWorld on Bullet. Sections: body slots and flags; construction; bodies; the step and its
// events; queries; character moves; vehicles.
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <string>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterSweep.h"
#include "engine/physics/RaycastVehicle.h"

namespace fd {

namespace {

constexpr std::uint32_t cNoVehicle = std::numeric_limits<std::uint32_t>::max();

// Kept in each collision object's userIndex2 so the broadphase filter can decide without a lookup.
constexpr int cFlagTrigger = 1;
constexpr int cFlagDynamic = 2;
constexpr int cFlagMoves = 4;

// Trigger pairs of two convex shapes found overlapping in the step being run (collision object indices).
// Set by Step around Bullet's step; the near callback below fills it.
thread_local std::vector<PhysicsWorld::TriggerProbe>* tTriggerOverlaps = nullptr;

// A trigger only needs to know whether two shapes overlap, not how deep: Bullet's own narrow phase
// would run the penetration-depth solver (EPA) for every deep overlap and keep contact manifolds.
// For two convex shapes a GJK distance between their cores answers it: they overlap when the cores
// intersect or lie closer than the two margins. Other pairs take Bullet's usual path.
void TriggerAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool trigger = ((a->getUserIndex2() | b->getUserIndex2()) & cFlagTrigger) != 0;
    if (!tTriggerOverlaps || !trigger || !a->getCollisionShape()->isConvex() ||
        !b->getCollisionShape()->isConvex()) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!dispatcher.needsCollision(a, b)) {
        // Both asleep: nothing moved, so the pair stays as it was last step.
        tTriggerOverlaps->push_back({a->getUserIndex(), b->getUserIndex(), false});
        return;
    }
    const auto* sa = static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(b->getCollisionShape());
    const btTransform& ta = a->getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.length2() < 1e-12f) guess.setValue(1, 0, 0);
    btGjkEpaSolver2::sResults result;
    bool overlap = false;
    if (btGjkEpaSolver2::Distance(sa, ta, sb, tb, guess, result)) {
        overlap = result.distance < sa->getMargin() + sb->getMargin();
    } else if (result.status == btGjkEpaSolver2::sResults::Penetrating) {
        overlap = true;
    } else {
        // GJK gave up on a degenerate case: ask the full solver, margins included.
        overlap = btGjkEpaSolver2::Penetration(sa, ta, sb, tb, guess, result, true);
    }
    if (overlap) tTriggerOverlaps->push_back({a->getUserIndex(), b->getUserIndex(), true});
}

// Bullet's damping is the fraction of velocity lost per second, applied as (1 - d)^dt; this makes
// drag an exponential decay rate, v(t) = v0 e^(-drag t).
float DampingFromDrag(float drag) {
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}

// Callers build poses by hand; a zero quaternion (a value-initialised glm::quat) means "not turned".
glm::quat Normalized(const glm::quat& q) {
    float length = glm::length(q);
    return length > 1e-6f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

std::uint32_t NextGeneration(std::uint32_t generation) {
    return generation + 1 == 0 ? 1 : generation + 1;
}

std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string CheckShape(const ShapeDesc& shape) {
    switch (shape.kind) {
        case ShapeKind::Box:
            if (!(shape.halfExtents.x > 0 && shape.halfExtents.y > 0 && shape.halfExtents.z > 0))
                return "box half extents (" + Num(shape.halfExtents.x) + ", " + Num(shape.halfExtents.y) +
                       ", " + Num(shape.halfExtents.z) + ") must all be > 0";
            return {};
        case ShapeKind::Sphere:
            if (!(shape.radius > 0)) return "sphere radius " + Num(shape.radius) + " must be > 0";
            return {};
        case ShapeKind::Capsule:
            if (!(shape.radius > 0)) return "capsule radius " + Num(shape.radius) + " must be > 0";
            if (!(shape.height >= 2.0f * shape.radius))
                return "capsule height " + Num(shape.height) + " is less than twice its radius " +
                       Num(shape.radius);
            return {};
        case ShapeKind::TriangleMesh:
            if (shape.indices.empty()) return "triangle mesh has no triangles";
            if (shape.indices.size() % 3 != 0)
                return "triangle mesh index count " + std::to_string(shape.indices.size()) +
                       " is not a multiple of 3";
            for (std::size_t i = 0; i < shape.indices.size(); ++i) {
                if (shape.indices[i] >= shape.vertices.size())
                    return "triangle mesh index " + std::to_string(i) + " is " +
                           std::to_string(shape.indices[i]) + ", past the last of " +
                           std::to_string(shape.vertices.size()) + " vertices";
            }
            return {};
    }
    return "unknown shape kind";
}

}  // namespace

// --- body slots and flags ----------------------------------------------------------------------

struct PhysicsWorld::BodySlot {
    std::uint32_t generation = 1;
    bool live = false;
    bool enabled = false;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    bool mover = false;
    BodyConstraints constraints = BodyConstraints::None;
    ShapeKind shapeKind = ShapeKind::Box;
    glm::vec3 center{0.0f};  // shape centre in the body frame
    float radius = 0.0f;
    float height = 0.0f;
    std::uint64_t userData = 0;
    CollisionFlags lastMove = CollisionFlags::None;
    std::uint32_t vehicle = cNoVehicle;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;

    bool Moves() const { return kind != BodyKind::Static || mover; }
    BodyId Id(std::uint32_t index) const { return BodyId{index, generation}; }
};

struct PhysicsWorld::VehicleSlot {
    std::uint32_t generation = 1;
    bool live = false;
    BodyId chassis;
    std::unique_ptr<RaycastVehicle> vehicle;
};

// Decides which broadphase pairs get a narrow phase at all. Only pairs that can push (one side dynamic)
// or raise trigger events (a trigger and a mover) are worth it; static-static, kinematic-static and
// the like are dropped here, which is what keeps thousands of static triggers cheap.
struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        int a = static_cast<const btCollisionObject*>(proxy0->m_clientObject)->getUserIndex2();
        int b = static_cast<const btCollisionObject*>(proxy1->m_clientObject)->getUserIndex2();
        if ((a | b) & cFlagDynamic) return true;
        return ((a | b) & cFlagTrigger) && ((a | b) & cFlagMoves);
    }
};

// Bullet's world with the per-step passes that walk every collision object cut down to the bodies they
// can act on. Bullet walks them all because, as its own comment says, a body may be switched between
// static and kinematic after it was added; bodies here keep the kind they were made with, so the bodies
// that are not plain static (kinematic and dynamic, listed as they join and leave the world) are all
// there is to walk. Each pass below does what Bullet's does, on the same bodies, in the same order:
// - saving kinematic state only touches kinematic bodies, each on its own, so order does not matter;
// - the box refresh only touches active objects, and a plain static body never is one: Bullet puts it
//   to sleep as it is added and wakes a static object only when forced, which nothing here does;
// - the island passes give each dynamic body its index among the dynamic bodies in world-array order
//   (that index becomes its island id) and leave every other object with no island (-1), its solver
//   slot marker at -2 and its hit fraction at 1. A plain static body is given those as it joins, and
//   nothing else in Bullet writes them for a static object, so they stay what the passes would write.
// Boxes and islands go in the world array's order, since the broadphase tree and the solver's order of
// contacts follow it.
class PhysicsWorld::StepWorld : public btDiscreteDynamicsWorld {
public:
    StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), mIslands(*this) {
        if (m_ownsIslandManager) {
            m_islandManager->~btSimulationIslandManager();
            btAlignedFree(m_islandManager);
        }
        m_islandManager = &mIslands;
        m_ownsIslandManager = false;
    }

    void Join(btRigidBody* body) {
        if (body->isStaticObject() && !body->isKinematicObject()) {
            body->setIslandTag(-1);
            body->setCompanionId(-2);
            body->setHitFraction(1.0f);
            return;
        }
        mMoving.push_back(body);
    }
    void Leave(btRigidBody* body) {
        auto it = std::find(mMoving.begin(), mMoving.end(), body);
        if (it == mMoving.end()) return;
        *it = mMoving.back();
        mMoving.pop_back();
    }

    void saveKinematicState(btScalar timeStep) override {
        for (btRigidBody* body : mMoving) {
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
        }
    }

    void updateAabbs() override {
        if (m_forceUpdateAllAabbs) {
            btDiscreteDynamicsWorld::updateAabbs();
            return;
        }
        for (btRigidBody* body : InWorldOrder()) {
            if (body->isActive()) updateSingleAabb(body);
        }
    }

private:
    class Islands : public btSimulationIslandManager {
    public:
        explicit Islands(StepWorld& world) : mWorld(world) {}

        void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
            int index = 0;
            for (btRigidBody* body : mWorld.InWorldOrder()) {
                if (!body->isStaticOrKinematicObject()) body->setIslandTag(index++);
                body->setCompanionId(-1);
                body->setHitFraction(1.0f);
            }
            initUnionFind(index);
            findUnions(dispatcher, world);
        }

        void storeIslandActivationState(btCollisionWorld*) override {
            int index = 0;
            for (btRigidBody* body : mWorld.InWorldOrder()) {
                if (!body->isStaticOrKinematicObject()) {
                    body->setIslandTag(getUnionFind().find(index));
                    getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
                    body->setCompanionId(-1);
                    ++index;
                } else {
                    body->setIslandTag(-1);
                    body->setCompanionId(-2);
                }
            }
        }

    private:
        StepWorld& mWorld;
    };

    // The listed bodies by their place in the world array, which removing any object may change.
    const std::vector<btRigidBody*>& InWorldOrder() {
        mOrder.assign(mMoving.begin(), mMoving.end());
        std::sort(mOrder.begin(), mOrder.end(), [](const btRigidBody* x, const btRigidBody* y) {
            return x->getWorldArrayIndex() < y->getWorldArrayIndex();
        });
        return mOrder;
    }

    std::vector<btRigidBody*> mMoving;
    std::vector<btRigidBody*> mOrder;
    Islands mIslands;
};

// --- construction ------------------------------------------------------------------------------

namespace {
// Bullet's default pools hold 4096 contact manifolds and as many collision algorithms, about 4 MB whose
// every page is written as they are made: a millisecond or two of each world's start. A level has a
// few dozen contacts at a time, and past its pools Bullet takes memory from the heap as it goes.
btDefaultCollisionConstructionInfo CollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace

PhysicsWorld::PhysicsWorld()
    : mConfig(std::make_unique<btDefaultCollisionConfiguration>(CollisionPools())),
      mDispatcher(std::make_unique<btCollisionDispatcher>(mConfig.get())),
      mBroadphase(std::make_unique<btDbvtBroadphase>()),
      mSolver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      mPairFilter(std::make_unique<PairFilter>()),
      mWorld(
          std::make_unique<StepWorld>(mDispatcher.get(), mBroadphase.get(), mSolver.get(), mConfig.get())) {
    mWorld->setGravity(btVector3(0, cGravity, 0));
    mWorld->getPairCache()->setOverlapFilterCallback(mPairFilter.get());
    mDispatcher->setNearCallback(&TriggerAwareNearCallback);
    // Static bodies only get a new box when placed (SetPose); refreshing thousands every step is waste.
    mWorld->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (VehicleSlot& v : mVehicles) v.vehicle.reset();
    for (BodySlot& slot : mBodies) {
        if (slot.live && slot.enabled) mWorld->removeRigidBody(slot.body.get());
    }
}

// --- bodies ------------------------------------------------------------------------------------

PhysicsWorld::BodySlot* PhysicsWorld::Find(BodyId id) {
    if (id.index >= mBodies.size()) return nullptr;
    BodySlot& slot = mBodies[id.index];
    return slot.live && slot.generation == id.generation ? &slot : nullptr;
}

const PhysicsWorld::BodySlot* PhysicsWorld::Find(BodyId id) const {
    return const_cast<PhysicsWorld*>(this)->Find(id);
}

Result<BodyId> PhysicsWorld::CreateBody(const BodyDesc& desc) {
    if (std::string error = CheckShape(desc.shape); !error.empty()) return Fail(std::move(error));
    if (desc.kind == BodyKind::Dynamic && !(desc.mass > 0))
        return Fail("dynamic body mass " + Num(desc.mass) + " must be > 0");
    if (desc.kind == BodyKind::Dynamic && desc.shape.kind == ShapeKind::TriangleMesh)
        return Fail("a triangle mesh cannot be dynamic (make it static or kinematic)");

    std::uint32_t index;
    if (!mFreeBodies.empty()) {
        index = mFreeBodies.back();
        mFreeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(mBodies.size());
        mBodies.emplace_back();
    }
    BodySlot& slot = mBodies[index];
    slot.live = true;
    slot.enabled = false;
    slot.kind = (desc.mover && desc.kind == BodyKind::Static) ? BodyKind::Kinematic : desc.kind;
    slot.trigger = desc.trigger;
    slot.mover = desc.mover;
    slot.constraints = desc.constraints;
    slot.shapeKind = desc.shape.kind;
    slot.center = desc.shape.kind == ShapeKind::TriangleMesh ? glm::vec3(0.0f) : desc.shape.center;
    slot.radius = desc.shape.radius;
    slot.height = desc.shape.height;
    slot.userData = desc.userData;
    slot.lastMove = CollisionFlags::None;
    slot.vehicle = cNoVehicle;

    const ShapeDesc& s = desc.shape;
    switch (s.kind) {
        case ShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            // Bullet keeps its margin inside the box; a thin box needs a thinner margin to keep its size.
            float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            slot.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            slot.shape = std::make_unique<btSphereShape>(s.radius);
            break;
        case ShapeKind::Capsule:
            slot.shape = std::make_unique<btCapsuleShape>(s.radius, s.height - 2.0f * s.radius);
            break;
        case ShapeKind::TriangleMesh: {
            slot.mesh = std::make_unique<btTriangleMesh>(true, false);
            for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
                slot.mesh->addTriangle(ToBt(s.vertices[s.indices[i]]), ToBt(s.vertices[s.indices[i + 1]]),
                                       ToBt(s.vertices[s.indices[i + 2]]));
            }
            slot.shape = std::make_unique<btBvhTriangleMeshShape>(slot.mesh.get(), true);
            break;
        }
    }

    const bool dynamic = slot.kind == BodyKind::Dynamic;
    btVector3 inertia(0, 0, 0);
    const float mass = dynamic ? desc.mass : 0.0f;
    if (dynamic) slot.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, slot.shape.get(), inertia);
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    const glm::quat rotation = Normalized(desc.rotation);
    info.m_startWorldTransform = btTransform(ToBt(rotation), ToBt(desc.position + rotation * slot.center));
    slot.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *slot.body;

    int flags = body.getCollisionFlags();
    if (slot.kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (slot.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    // Kinematic bodies are moved from outside; asleep they would miss their own moves.
    if (slot.kind == BodyKind::Kinematic) body.setActivationState(DISABLE_DEACTIVATION);
    body.setUserIndex(static_cast<int>(index));
    body.setUserIndex2((slot.trigger ? cFlagTrigger : 0) | (dynamic ? cFlagDynamic : 0) |
                       (slot.Moves() ? cFlagMoves : 0));
    if (dynamic) {
        body.setDamping(DampingFromDrag(desc.drag), DampingFromDrag(desc.angularDrag));
        // Small fast bodies would otherwise pass through thin walls between two steps.
        btVector3 center;
        btScalar boundingRadius;
        slot.shape->getBoundingSphere(center, boundingRadius);
        body.setCcdMotionThreshold(boundingRadius * 0.5f);
        body.setCcdSweptSphereRadius(boundingRadius * 0.4f);
    }

    ++mLiveBodies;
    const BodyId id = slot.Id(index);
    SetConstraints(id, desc.constraints);
    SetGravity(id, desc.gravity);
    if (desc.enabled) SetEnabled(id, true);
    return id;
}

void PhysicsWorld::AddToWorld(BodySlot& slot) {
    mWorld->addRigidBody(slot.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    mWorld->Join(slot.body.get());
    if (slot.kind == BodyKind::Dynamic) slot.body->activate(true);
    if (slot.vehicle != cNoVehicle) mVehicles[slot.vehicle].vehicle->AddToWorld();
}

void PhysicsWorld::RemoveFromWorld(BodySlot& slot) {
    if (slot.vehicle != cNoVehicle) mVehicles[slot.vehicle].vehicle->RemoveFromWorld();
    mWorld->removeRigidBody(slot.body.get());
    if (slot.kind != BodyKind::Static) mWorld->Leave(slot.body.get());
}

void PhysicsWorld::DropPairsOf(BodyId id) {
    auto involves = [id](const PairKey& key) { return key.first == id || key.second == id; };
    std::erase_if(mTriggerPairs, involves);
    std::erase_if(mContactPairs, involves);
}

bool PhysicsWorld::RemoveBody(BodyId id) {
    BodySlot* slot = Find(id);
    if (slot == nullptr) return false;
    if (slot->vehicle != cNoVehicle) {
        VehicleSlot& v = mVehicles[slot->vehicle];
        return RemoveVehicle(VehicleId{slot->vehicle, v.generation});
    }
    if (slot->enabled) RemoveFromWorld(*slot);
    DropPairsOf(id);
    slot->body.reset();
    slot->shape.reset();
    slot->mesh.reset();
    slot->live = false;
    slot->enabled = false;
    slot->generation = NextGeneration(slot->generation);
    mFreeBodies.push_back(id.index);
    --mLiveBodies;
    return true;
}

bool PhysicsWorld::IsValid(BodyId id) const {
    return Find(id) != nullptr;
}

bool PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    BodySlot* slot = Find(id);
    if (slot == nullptr) return false;
    if (slot->enabled == enabled) return true;
    slot->enabled = enabled;
    if (enabled) {
        AddToWorld(*slot);
    } else {
        RemoveFromWorld(*slot);
        DropPairsOf(id);
    }
    return true;
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    const BodySlot* slot = Find(id);
    return slot != nullptr && slot->enabled;
}

bool PhysicsWorld::SetPose(BodyId id, const Pose& pose) {
    BodySlot* slot = Find(id);
    if (slot == nullptr) return false;
    const glm::quat rotation = Normalized(pose.rotation);
    btTransform transform(ToBt(rotation), ToBt(pose.position + rotation * slot->center));
    btRigidBody& body = *slot->body;
    body.setWorldTransform(transform);
    if (slot->kind != BodyKind::Kinematic) {
        // Kinematic bodies keep their previous pose here so Bullet derives their velocity from the move.
        body.setInterpolationWorldTransform(transform);
    }
    if (slot->kind == BodyKind::Dynamic) body.activate(true);
    if (slot->enabled) mWorld->updateSingleAabb(&body);
    return true;
}

std::optional<Pose> PhysicsWorld::GetPose(BodyId id) const {
    const BodySlot* slot = Find(id);
    if (slot == nullptr) return std::nullopt;
    const btTransform& t = slot->body->getWorldTransform();
    Pose pose;
    pose.rotation = ToGlm(t.getRotation());
    pose.position = ToGlm(t.getOrigin()) - pose.rotation * slot->center;
    return pose;
}

bool PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
    BodySlot* slot = Find(id);
    if (slot == nullptr || slot->kind != BodyKind::Dynamic) return false;
    slot->body->setLinearVelocity(ToBt(velocity) * slot->body->getLinearFactor());
    slot->body->activate(true);
    return true;
}

std::optional<glm::vec3> PhysicsWorld::GetLinearVelocity(BodyId id) const {
    const BodySlot* slot = Find(id);
    if (slot == nullptr || slot->kind != BodyKind::Dynamic) return std::nullopt;
    return ToGlm(slot->body->getLinearVelocity());
}

bool PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 radiansPerSecond) {
    BodySlot* slot = Find(id);
    if (slot == nullptr || slot->kind != BodyKind::Dynamic) return false;
    slot->body->setAngularVelocity(ToBt(radiansPerSecond) * slot->body->getAngularFactor());
    slot->body->activate(true);
    return true;
}

std::optional<glm::vec3> PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const BodySlot* slot = Find(id);
    if (slot == nullptr || slot->kind != BodyKind::Dynamic) return std::nullopt;
    return ToGlm(slot->body->getAngularVelocity());
}

bool PhysicsWorld::SetDrag(BodyId id, float drag, float angularDrag) {
    BodySlot* slot = Find(id);
    if (slot == nullptr || slot->kind != BodyKind::Dynamic) return false;
    slot->body->setDamping(DampingFromDrag(drag), DampingFromDrag(angularDrag));
    return true;
}

bool PhysicsWorld::SetGravity(BodyId id, bool on) {
    BodySlot* slot = Find(id);
    if (slot == nullptr || slot->kind != BodyKind::Dynamic) return false;
    btRigidBody& body = *slot->body;
    // The flag keeps the world from giving the body its gravity back when it is added again.
    const int flags = body.getFlags();
    body.setFlags(on ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(on ? btVector3(0, cGravity, 0) : btVector3(0, 0, 0));
    body.activate(true);
    return true;
}

bool PhysicsWorld::SetConstraints(BodyId id, BodyConstraints constraints) {
    BodySlot* slot = Find(id);
    if (slot == nullptr || slot->kind != BodyKind::Dynamic) return false;
    slot->constraints = constraints;
    btRigidBody& body = *slot->body;
    const btVector3 one(1, 1, 1), zero(0, 0, 0);
    body.setLinearFactor(constraints == BodyConstraints::FreezeAll ? zero : one);
    body.setAngularFactor(constraints == BodyConstraints::None ? one : zero);
    if (constraints != BodyConstraints::None) body.setAngularVelocity(zero);
    if (constraints == BodyConstraints::FreezeAll) body.setLinearVelocity(zero);
    body.activate(true);
    return true;
}

std::optional<BodyKind> PhysicsWorld::GetKind(BodyId id) const {
    const BodySlot* slot = Find(id);
    if (slot == nullptr) return std::nullopt;
    return slot->kind;
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
    const BodySlot* slot = Find(id);
    return slot != nullptr && slot->trigger;
}

std::uint64_t PhysicsWorld::GetUserData(BodyId id) const {
    const BodySlot* slot = Find(id);
    return slot != nullptr ? slot->userData : 0;
}

// --- the step and its events -------------------------------------------------------------------

const std::vector<PhysicsEvent>& PhysicsWorld::Step(float dt) {
    mEvents.clear();
    if (!(dt > 0.0f)) return mEvents;
    // Inputs become wheel forces first: the vehicles' rays and impulses run inside the step.
    for (VehicleSlot& v : mVehicles) {
        if (v.live) v.vehicle->PrepareStep(dt);
    }
    // One step of exactly dt: the engine already cuts its frames into fixed steps.
    mConvexTriggerOverlaps.clear();
    tTriggerOverlaps = &mConvexTriggerOverlaps;
    mWorld->stepSimulation(dt, 0, dt);
    tTriggerOverlaps = nullptr;
    RebalanceStaticTree();
    CollectEvents();
    return mEvents;
}

void PhysicsWorld::RebalanceStaticTree() {
    // The broadphase moves a proxy that has not moved for two steps into its tree of resting proxies,
    // one insertion at a time. Inserted in the order a level lists them (a row of boxes along a path),
    // that tree grows into a chain, and every sweep, ray and pair search along the row then walks most of
    // it. So once as many proxies have come to rest as a quarter of what it held at the last rebuild,
    // it is rebuilt top-down; a static body that moves now and then comes back by insertion, as before.
    constexpr int cMinArrivals = 32;
    auto& broadphase = static_cast<btDbvtBroadphase&>(*mBroadphase);
    btDbvt& resting = broadphase.m_sets[1];
    if (resting.m_leaves > mRestingLeaves) mRestingArrivals += resting.m_leaves - mRestingLeaves;
    mRestingLeaves = resting.m_leaves;
    if (mRestingArrivals < std::max(cMinArrivals, mRestingLeavesAtRebuild / 4)) return;
    // Split down to groups of eight: Bullet's default of 128 ends each split in a pairwise merge of
    // that many, which costs tens of milliseconds for a thousand boxes.
    resting.optimizeTopDown(8);
    // Bullet's own slow re-balancing of the new arrivals has nothing left to do.
    broadphase.m_fixedleft = 0;
    mRestingArrivals = 0;
    mRestingLeavesAtRebuild = mRestingLeaves;
}

void PhysicsWorld::CollectEvents() {
    // The dispatcher's manifolds are this step's narrow phase: one per pair that passed the filter.
    std::vector<PairKey> triggers;
    std::vector<PairKey> contacts;
    struct ContactSample {
        PairKey key;
        glm::vec3 point;
        glm::vec3 normal;  // from key.second towards key.first
        float distance;
    };
    std::vector<ContactSample> samples;
    for (const TriggerProbe& probe : mConvexTriggerOverlaps) {
        const auto indexA = static_cast<std::uint32_t>(probe.a);
        const auto indexB = static_cast<std::uint32_t>(probe.b);
        const BodySlot& a = mBodies[indexA];
        const BodySlot& b = mBodies[indexB];
        if (!a.Moves() && !b.Moves()) continue;
        PairKey key{a.Id(indexA), b.Id(indexB)};
        if (key.second < key.first) std::swap(key.first, key.second);
        if (!probe.checked && !std::binary_search(mTriggerPairs.begin(), mTriggerPairs.end(), key)) continue;
        triggers.push_back(key);
    }
    const int manifolds = mDispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = mDispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const auto indexA = static_cast<std::uint32_t>(m->getBody0()->getUserIndex());
        const auto indexB = static_cast<std::uint32_t>(m->getBody1()->getUserIndex());
        const BodySlot& a = mBodies[indexA];
        const BodySlot& b = mBodies[indexB];
        PairKey key{a.Id(indexA), b.Id(indexB)};
        const bool swapped = key.second < key.first;
        if (swapped) std::swap(key.first, key.second);
        if (a.trigger || b.trigger) {
            if (!a.Moves() && !b.Moves()) continue;
            // Points within the contact margin are kept by Bullet too; only real overlap counts here.
            bool overlap = false;
            for (int p = 0; p < points && !overlap; ++p)
                overlap = m->getContactPoint(p).getDistance() <= 0.0f;
            if (overlap) triggers.push_back(key);
        } else if (a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic) {
            contacts.push_back(key);
            // Bullet's normal on body 1 points towards body 0; the event's points from b towards a.
            const btManifoldPoint* deepest = &m->getContactPoint(0);
            for (int p = 1; p < points; ++p)
                if (m->getContactPoint(p).getDistance() < deepest->getDistance())
                    deepest = &m->getContactPoint(p);
            const glm::vec3 point =
                0.5f * (ToGlm(deepest->getPositionWorldOnA()) + ToGlm(deepest->getPositionWorldOnB()));
            const glm::vec3 normal = ToGlm(deepest->m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            samples.push_back({key, point, normal, deepest->getDistance()});
        }
    }

    auto diff = [this](std::vector<PairKey>& now, std::vector<PairKey>& before, PhysicsEventKind kind) {
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());
        auto n = now.begin();
        auto b = before.begin();
        auto emit = [&](const PairKey& k, PhysicsEventPhase phase) {
            mEvents.push_back(PhysicsEvent{kind, phase, k.first, k.second});
        };
        while (n != now.end() || b != before.end()) {
            if (b == before.end() || (n != now.end() && *n < *b)) {
                emit(*n++, PhysicsEventPhase::Enter);
            } else if (n == now.end() || *b < *n) {
                emit(*b++, PhysicsEventPhase::Exit);
            } else {
                emit(*n, PhysicsEventPhase::Stay);
                ++n;
                ++b;
            }
        }
        before.swap(now);
    };
    diff(triggers, mTriggerPairs, PhysicsEventKind::Trigger);
    diff(contacts, mContactPairs, PhysicsEventKind::Collision);
    // Two bodies can share more than one manifold (a compound or mesh); the deepest point wins.
    std::sort(samples.begin(), samples.end(), [](const ContactSample& x, const ContactSample& y) {
        return x.key != y.key ? x.key < y.key : x.distance < y.distance;
    });
    for (PhysicsEvent& ev : mEvents) {
        if (ev.kind != PhysicsEventKind::Collision || ev.phase == PhysicsEventPhase::Exit) continue;
        const PairKey key{ev.a, ev.b};
        auto it = std::lower_bound(samples.begin(), samples.end(), key,
                                   [](const ContactSample& s, const PairKey& k) { return s.key < k; });
        if (it == samples.end() || it->key != key) continue;
        ev.point = it->point;
        ev.normal = glm::length(it->normal) > 0.0f ? glm::normalize(it->normal) : it->normal;
    }
    std::sort(mEvents.begin(), mEvents.end(), [](const PhysicsEvent& x, const PhysicsEvent& y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        return x.kind < y.kind;
    });
}

// --- queries -----------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::LineCast(glm::vec3 from, glm::vec3 to) const {
    if (glm::length(to - from) <= 1e-6f) return std::nullopt;
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
        }
    } callback(ToBt(from), ToBt(to));
    mWorld->rayTest(ToBt(from), ToBt(to), callback);
    if (!callback.hasHit()) return std::nullopt;
    const auto index = static_cast<std::uint32_t>(callback.m_collisionObject->getUserIndex());
    RayHit hit;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.body = mBodies[index].Id(index);
    hit.fraction = callback.m_closestHitFraction;
    return hit;
}

std::optional<RayHit> PhysicsWorld::SphereCast(glm::vec3 from, glm::vec3 to, float radius) const {
    if (glm::length(to - from) <= 1e-6f || !(radius > 0.0f)) return std::nullopt;
    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        using ClosestConvexResultCallback::ClosestConvexResultCallback;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o->hasContactResponse() && o->isStaticObject() && !o->isKinematicObject();
        }
    } callback(ToBt(from), ToBt(to));
    btSphereShape sphere(radius);
    btTransform start(btQuaternion::getIdentity(), ToBt(from));
    btTransform end(btQuaternion::getIdentity(), ToBt(to));
    mWorld->convexSweepTest(&sphere, start, end, callback);
    if (!callback.hasHit()) return std::nullopt;
    const auto index = static_cast<std::uint32_t>(callback.m_hitCollisionObject->getUserIndex());
    RayHit hit;
    hit.fraction = callback.m_closestHitFraction;
    hit.point = from + (to - from) * hit.fraction;
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.body = mBodies[index].Id(index);
    return hit;
}

// --- character moves ---------------------------------------------------------------------------

std::optional<CharacterMoveResult> PhysicsWorld::MoveCharacter(BodyId capsule, glm::vec3 delta,
                                                               float stepOffset, float slopeLimitDeg,
                                                               float skinWidth) {
    BodySlot* slot = Find(capsule);
    if (slot == nullptr || slot->shapeKind != ShapeKind::Capsule || slot->kind == BodyKind::Dynamic)
        return std::nullopt;
    const Pose pose = *GetPose(capsule);
    CharacterSweep sweep(*mWorld, *slot->body, *static_cast<const btConvexShape*>(slot->shape.get()),
                         slot->radius, slot->height, slot->center, pose.rotation);
    CharacterSweep::Settings settings;
    settings.stepOffset = stepOffset;
    settings.slopeLimitDeg = slopeLimitDeg;
    settings.skinWidth = skinWidth;
    settings.grounded = HasFlag(slot->lastMove, CollisionFlags::Below);
    CharacterMoveResult result = sweep.Move(pose.position, delta, settings);
    slot->lastMove = result.flags;
    return result;
}

// --- vehicles ----------------------------------------------------------------------------------

RaycastVehicle* PhysicsWorld::FindVehicle(VehicleId id) const {
    if (id.index >= mVehicles.size()) return nullptr;
    const VehicleSlot& v = mVehicles[id.index];
    return v.live && v.generation == id.generation ? v.vehicle.get() : nullptr;
}

VehicleId PhysicsWorld::CreateVehicle(const VehicleDesc& desc) {
    if (desc.wheels.empty() || !(desc.mass > 0)) return {};
    for (const WheelDesc& w : desc.wheels) {
        if (!(w.radius > 0) || !(w.suspensionRestLength > 0)) return {};
    }
    BodyDesc chassis;
    chassis.shape = ShapeDesc::Box(desc.chassisHalfExtents);
    chassis.kind = BodyKind::Dynamic;
    chassis.mass = desc.mass;
    chassis.position = desc.position;
    chassis.rotation = desc.rotation;
    chassis.userData = desc.userData;
    chassis.enabled = false;
    const Result<BodyId> body = CreateBody(chassis);
    if (!body.Ok()) return {};

    std::uint32_t index;
    if (!mFreeVehicles.empty()) {
        index = mFreeVehicles.back();
        mFreeVehicles.pop_back();
    } else {
        index = static_cast<std::uint32_t>(mVehicles.size());
        mVehicles.emplace_back();
    }
    VehicleSlot& v = mVehicles[index];
    BodySlot& slot = *Find(body.Value());
    v.live = true;
    v.chassis = body.Value();
    v.vehicle = std::make_unique<RaycastVehicle>(*mWorld, *slot.body, desc);
    slot.vehicle = index;
    SetEnabled(body.Value(), true);
    return VehicleId{index, v.generation};
}

bool PhysicsWorld::RemoveVehicle(VehicleId id) {
    if (FindVehicle(id) == nullptr) return false;
    VehicleSlot& v = mVehicles[id.index];
    v.vehicle.reset();
    if (BodySlot* slot = Find(v.chassis)) slot->vehicle = cNoVehicle;
    RemoveBody(v.chassis);
    v.live = false;
    v.chassis = {};
    v.generation = NextGeneration(v.generation);
    mFreeVehicles.push_back(id.index);
    return true;
}

BodyId PhysicsWorld::VehicleChassis(VehicleId id) const {
    return FindVehicle(id) != nullptr ? mVehicles[id.index].chassis : BodyId{};
}

bool PhysicsWorld::SetVehicleInput(VehicleId id, const VehicleInput& input) {
    RaycastVehicle* v = FindVehicle(id);
    if (v == nullptr) return false;
    v->SetInput(input);
    return true;
}

bool PhysicsWorld::SetVehicleFrozen(VehicleId id, bool frozen) {
    RaycastVehicle* v = FindVehicle(id);
    if (v == nullptr) return false;
    v->SetFrozen(frozen);
    if (BodySlot* chassis = Find(mVehicles[id.index].chassis))
        chassis->constraints = frozen ? BodyConstraints::FreezeAll : BodyConstraints::None;
    return true;
}

bool PhysicsWorld::IsVehicleFrozen(VehicleId id) const {
    const RaycastVehicle* v = FindVehicle(id);
    return v != nullptr && v->IsFrozen();
}

float PhysicsWorld::VehicleSpeedKmh(VehicleId id) const {
    const RaycastVehicle* v = FindVehicle(id);
    return v != nullptr ? v->SpeedKmh() : 0.0f;
}

std::optional<Pose> PhysicsWorld::GetVehiclePose(VehicleId id) const {
    if (FindVehicle(id) == nullptr) return std::nullopt;
    return GetPose(mVehicles[id.index].chassis);
}

std::optional<Pose> PhysicsWorld::GetWheelPose(VehicleId id, std::size_t wheel) const {
    const RaycastVehicle* v = FindVehicle(id);
    if (v == nullptr) return std::nullopt;
    return v->WheelPose(wheel);
}

std::size_t PhysicsWorld::VehicleWheelCount(VehicleId id) const {
    const RaycastVehicle* v = FindVehicle(id);
    return v != nullptr ? v->WheelCount() : 0;
}

bool PhysicsWorld::IsWheelOnGround(VehicleId id, std::size_t wheel) const {
    const RaycastVehicle* v = FindVehicle(id);
    return v != nullptr && v->WheelOnGround(wheel);
}

// --- shape helpers -----------------------------------------------------------------------------

ShapeDesc ShapeDesc::Box(glm::vec3 halfExtents, glm::vec3 center) {
    ShapeDesc s;
    s.kind = ShapeKind::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::Sphere(float radius, glm::vec3 center) {
    ShapeDesc s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height, glm::vec3 center) {
    ShapeDesc s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    s.center = center;
    return s;
}

ShapeDesc ShapeDesc::Mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    ShapeDesc s;
    s.kind = ShapeKind::TriangleMesh;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    return s;
}

}  // namespace fd
