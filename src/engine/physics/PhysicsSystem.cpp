// Bodies are made from collider components when they become enabled and active and removed when they
// stop being either (so a collider switched off inside a trigger raises no exit). Poses move one way
// for each kind: transform to body for static and kinematic, body to transform for dynamic.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <iterator>

#include "engine/core/World.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace fd {

namespace {

constexpr float cPoseEpsilon = 1e-6f;

bool SamePose(const Pose& a, const Pose& b) {
    return glm::length(a.position - b.position) < cPoseEpsilon &&
           std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

Pose PoseOf(const Transform& t) {
    return {t.Position(), t.Rotation()};
}

}  // namespace

PhysicsSystem* PhysicsSystem::Of(World& world) {
    return world.GetSystem<PhysicsSystem>();
}

std::uint32_t PhysicsSystem::AllocateSlot() {
    if (!mFree.empty()) {
        const std::uint32_t slot = mFree.back();
        mFree.pop_back();
        return slot;
    }
    mEntries.emplace_back();
    return static_cast<std::uint32_t>(mEntries.size() - 1);
}

PhysicsSystem::ShapeKey PhysicsSystem::KeyOf(const Collider& c, const glm::vec3& scale) {
    ShapeKey k;
    k.a = glm::vec4(c.ShapeSize() * scale, c.IsTrigger() ? 1.0f : 0.0f);
    k.b = glm::vec4(c.Center(), 0.0f);
    return k;
}

void PhysicsSystem::Add(Collider& c) {
    if (mSlotOf.count(&c)) return;
    const glm::vec3 scale = c.GetTransform().LossyScale();
    // The object's scale is baked in at creation (a later change rebuilds the body, see PushPoses).
    std::string why;
    auto shape = c.BodyShape(glm::abs(scale), why);
    if (!shape) {
        c.GetWorld().GetLog().Error(why);
        return;
    }
    BodyDesc desc;
    desc.shape = std::move(*shape);
    desc.trigger = c.IsTrigger();
    // A collider that moves itself (a character mover) is kinematic and solid; any collider on an object
    // that something moves by itself (a character mover, a navigation agent) counts as moving.
    const bool isMover = c.MovesItsObject();
    desc.mover = isMover || std::ranges::any_of(c.Object().Components(),
                                                [](const auto& other) { return other->MovesItsObject(); });
    RigidBody* rb = c.GetComponent<RigidBody>();
    if (isMover) {
        desc.kind = BodyKind::Kinematic;
        desc.trigger = false;
    } else if (rb && rb->IsEnabled()) {
        desc.kind = rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        desc.mass = rb->mass;
        desc.drag = rb->drag;
        desc.angularDrag = rb->angularDrag;
        desc.gravity = rb->useGravity;
        desc.constraints = rb->constraints;
    }
    if (desc.kind == BodyKind::Dynamic && desc.shape.kind == ShapeKind::TriangleMesh)
        desc.kind = BodyKind::Kinematic;
    const Pose pose = PoseOf(c.GetTransform());
    desc.position = pose.position;
    desc.rotation = pose.rotation;

    const std::uint32_t slot = AllocateSlot();
    desc.userData = slot;
    const Result<BodyId> made = mWorld.CreateBody(desc);
    if (!made.Ok()) {
        mFree.push_back(slot);
        c.GetWorld().GetLog().Error(c.Object().Path() + " " + c.Type().Name() + ": " + made.Error());
        return;
    }
    Entry& e = mEntries[slot];
    e = Entry{};
    e.collider = &c;
    e.body = made.Value();
    e.kind = desc.kind;
    if (rb && !isMover) {
        e.rigidBody = rb;
        e.lastConstraints = rb->constraints;
        e.lastDrag = rb->drag;
        e.lastGravity = rb->useGravity;
        e.lastVelocity = rb->velocity;
        if (desc.kind == BodyKind::Dynamic) mWorld.SetLinearVelocity(made.Value(), rb->velocity);
    }
    e.lastPose = pose;
    e.poseKnown = true;
    mSlotOf[&c] = slot;
    e.key = KeyOf(c, scale);
    e.scale = scale;
    AddWatch(slot, c);
    c.mPhysics = this;
    c.mBodySlot = slot;
    // A key with a NaN in it matches nothing, not even itself: such a body is made again every step.
    if (!(e.key == e.key)) {
        e.reshaped = true;
        ListMarked(slot);
    }
    if (desc.kind == BodyKind::Dynamic) ListMoving(slot);
}

void PhysicsSystem::AddWatch(std::uint32_t slot, Collider& c) {
    Entry& e = mEntries[slot];
    e.transform = &c.GetTransform();
    c.GetTransform().AddWatch();
    mSlotsOn.emplace(e.transform, slot);
}

void PhysicsSystem::ListMarked(std::uint32_t slot) {
    Entry& e = mEntries[slot];
    if (e.listed) return;
    e.listed = true;
    mMarked.push_back(slot);
}

void PhysicsSystem::Reshape(Collider& c) {
    mEntries[c.mBodySlot].reshaped = true;
    ListMarked(c.mBodySlot);
}

void PhysicsSystem::ListMoving(std::uint32_t slot) {
    if (!mMoving.empty() && mMoving.back() > slot) mMovingUnsorted = true;
    mMoving.push_back(slot);
}

void PhysicsSystem::UnlistMoving(std::uint32_t slot) {
    // Few bodies move by themselves next to the static ones: a search is cheap and keeps the order.
    if (auto it = std::ranges::find(mMoving, slot); it != mMoving.end()) mMoving.erase(it);
}

void PhysicsSystem::SortMovingLists() {
    if (mMovingUnsorted) {
        std::ranges::sort(mMoving);
        mMovingUnsorted = false;
    }
}

void PhysicsSystem::Remove(Collider& c) {
    auto it = mSlotOf.find(&c);
    if (it == mSlotOf.end()) return;
    Entry& e = mEntries[it->second];
    if (!e.vehicle.IsNull()) return;  // a car stands in for it until DetachVehicle
    mWorld.RemoveBody(e.body);
    for (auto [on, end] = mSlotsOn.equal_range(e.transform); on != end; ++on) {
        if (on->second == it->second) {
            mSlotsOn.erase(on);
            break;
        }
    }
    c.GetTransform().RemoveWatch();
    c.mPhysics = nullptr;
    // A slot still in mMarked is passed over: the reset entry has no transform until it is used again.
    if (e.kind == BodyKind::Dynamic) UnlistMoving(it->second);
    e = Entry{};
    mFree.push_back(it->second);
    mSlotOf.erase(it);
}

Collider* PhysicsSystem::ColliderOf(BodyId id) const {
    const auto slot = mWorld.GetUserData(id);
    if (slot >= mEntries.size() || mEntries[slot].body != id) return nullptr;
    Collider* c = mEntries[slot].collider.Get();
    if (c && !mEntries[slot].vehicle.IsNull() && !c->IsActiveAndEnabled()) return nullptr;
    return c;
}

VehicleId PhysicsSystem::AttachVehicle(Component& driver, VehicleDesc desc) {
    if (auto it = mVehicleSlotOf.find(&driver); it != mVehicleSlotOf.end())
        return mEntries[it->second].vehicle;
    Collider* standIn = nullptr;
    for (Collider* c : driver.Object().GetComponents<Collider>()) {
        if (!c->IsTrigger() && !c->MovesItsObject()) {
            standIn = c;
            break;
        }
    }
    const bool hadBody = standIn && mSlotOf.count(standIn) > 0;
    if (hadBody) Remove(*standIn);
    const std::uint32_t slot = AllocateSlot();
    const Pose pose = PoseOf(driver.GetTransform());
    desc.position = pose.position;
    desc.rotation = pose.rotation;
    desc.userData = slot;
    const VehicleId id = mWorld.CreateVehicle(desc);
    if (id.IsNull()) {
        mFree.push_back(slot);
        if (hadBody) Add(*standIn);
        return id;
    }
    Entry& e = mEntries[slot];
    e = Entry{};
    e.collider = standIn;
    e.body = mWorld.VehicleChassis(id);
    e.kind = BodyKind::Dynamic;
    e.rigidBody = driver.GetComponent<RigidBody>();
    if (RigidBody* rb = e.rigidBody.Get()) e.lastVelocity = rb->velocity;
    e.lastPose = pose;
    e.poseKnown = true;
    e.vehicle = id;
    e.driver = &driver;
    if (standIn) mSlotOf[standIn] = slot;
    mVehicleSlotOf[&driver] = slot;
    ListMoving(slot);
    return id;
}

void PhysicsSystem::DetachVehicle(Component& driver, bool restoreCollider) {
    auto it = mVehicleSlotOf.find(&driver);
    if (it == mVehicleSlotOf.end()) return;
    const std::uint32_t slot = it->second;
    mVehicleSlotOf.erase(it);
    Entry& e = mEntries[slot];
    mWorld.RemoveVehicle(e.vehicle);
    Collider* standIn = e.collider.Get();
    for (auto s = mSlotOf.begin(); s != mSlotOf.end(); ++s) {
        if (s->second == slot) {
            mSlotOf.erase(s);
            break;
        }
    }
    UnlistMoving(slot);
    e = Entry{};
    mFree.push_back(slot);
    if (restoreCollider && standIn && standIn->IsActiveAndEnabled()) Add(*standIn);
}

std::optional<BodyId> PhysicsSystem::BodyOf(const Collider& c) const {
    auto it = mSlotOf.find(&c);
    if (it == mSlotOf.end()) return std::nullopt;
    return mEntries[it->second].body;
}

void PhysicsSystem::SyncFromTransform(Collider& c) {
    auto it = mSlotOf.find(&c);
    if (it != mSlotOf.end()) SyncEntry(mEntries[it->second], c.GetTransform());
}

void PhysicsSystem::SyncEntry(Entry& e, const Transform& t) {
    const Pose pose = PoseOf(t);
    if (!e.poseKnown || !SamePose(pose, e.lastPose)) {
        mWorld.SetPose(e.body, pose);
        e.lastPose = pose;
        e.poseKnown = true;
    }
}

void PhysicsSystem::MarkMoved(World& world) {
    world.TakeMovedWatched(mMovedTransforms);
    for (Transform* moved : mMovedTransforms) {
        moved->ForEachWatched([&](const Transform& t) {
            for (auto [on, end] = mSlotsOn.equal_range(&t); on != end; ++on) {
                mEntries[on->second].moved = true;
                ListMarked(on->second);
            }
        });
    }
}

void PhysicsSystem::PushPoses(World& world) {
    // Nothing here asks a collider whether it changed: a shape setter marked its entry (Reshape), and
    // a change of its transform or an ancestor marked it too (MarkMoved), so an unchanged static
    // collider costs its step nothing. The marked entries, the dynamic bodies and the cars are handled
    // together in slot order, as the broadphase has always seen them placed. A marked collider's scale
    // is read again only when its transform moved; one whose key changed (a new shape, or a new scale)
    // gets a new body made at its current pose, after the pass.
    SortMovingLists();
    MarkMoved(world);
    std::ranges::sort(mMarked);
    mMarked.erase(std::unique(mMarked.begin(), mMarked.end()), mMarked.end());
    mHandled.clear();
    std::ranges::set_union(mMarked, mMoving, std::back_inserter(mHandled));
    mMarked.clear();

    std::vector<Ref<Collider>> reshaped;
    for (const std::uint32_t slot : mHandled) {
        Entry& e = mEntries[slot];
        if (!e.vehicle.IsNull()) {
            PushVehiclePose(e);
            continue;
        }
        if (!e.transform) continue;  // removed since it was marked
        const bool moved = e.moved;
        const bool marked = moved || e.reshaped;
        e.moved = e.reshaped = e.listed = false;
        if (marked) {
            Collider& c = *e.collider;
            if (moved) e.scale = e.transform->LossyScale();
            if (!(KeyOf(c, e.scale) == e.key)) {
                reshaped.emplace_back(&c);
                continue;
            }
        }
        if (e.kind == BodyKind::Dynamic)
            PushDynamic(e, *e.transform);
        else if (moved)
            SyncEntry(e, *e.transform);
    }
    for (auto& ref : reshaped) {
        Remove(*ref);
        Add(*ref);
    }
}

void PhysicsSystem::PushDynamic(Entry& e, const Transform& t) {
    RigidBody* rb = e.rigidBody.Get();
    if (!rb) return;
    // A script that moved the object teleports the body; one that set the velocity, pushes it.
    const Pose pose = PoseOf(t);
    if (!SamePose(pose, e.lastPose)) mWorld.SetPose(e.body, pose);
    if (rb->constraints != e.lastConstraints) {
        mWorld.SetConstraints(e.body, rb->constraints);
        e.lastConstraints = rb->constraints;
    }
    if (rb->drag != e.lastDrag) {
        mWorld.SetDrag(e.body, rb->drag, rb->angularDrag);
        e.lastDrag = rb->drag;
    }
    if (rb->useGravity != e.lastGravity) {
        mWorld.SetGravity(e.body, rb->useGravity);
        e.lastGravity = rb->useGravity;
    }
    if (glm::length(rb->velocity - e.lastVelocity) > cPoseEpsilon)
        mWorld.SetLinearVelocity(e.body, rb->velocity);
}

void PhysicsSystem::PushVehiclePose(Entry& e) {
    Component* driver = e.driver.Get();
    if (!driver) return;
    // Placed by a script (staging puts the car at its spot): it arrives there at rest.
    const Pose pose = PoseOf(driver->GetTransform());
    if (!SamePose(pose, e.lastPose)) {
        mWorld.SetPose(e.body, pose);
        mWorld.SetLinearVelocity(e.body, glm::vec3(0.0f));
        mWorld.SetAngularVelocity(e.body, glm::vec3(0.0f));
        e.lastPose = pose;
    }
    RigidBody* rb = e.rigidBody.Get();
    if (rb && glm::length(rb->velocity - e.lastVelocity) > cPoseEpsilon)
        mWorld.SetLinearVelocity(e.body, rb->velocity);
}

void PhysicsSystem::PullPoses() {
    for (const std::uint32_t slot : mMoving) {
        Entry& e = mEntries[slot];
        if (!e.vehicle.IsNull()) {
            Component* driver = e.driver.Get();
            if (!driver) continue;
            if (auto pose = mWorld.GetPose(e.body)) {
                driver->GetTransform().SetPosition(pose->position);
                driver->GetTransform().SetRotation(pose->rotation);
                e.lastPose = PoseOf(driver->GetTransform());
            }
            if (auto v = mWorld.GetLinearVelocity(e.body); v && e.rigidBody) {
                e.rigidBody->velocity = *v;
                e.lastVelocity = *v;
            }
            continue;
        }
        if (e.kind != BodyKind::Dynamic) continue;
        Collider* c = e.collider.Get();
        RigidBody* rb = e.rigidBody.Get();
        if (!c || !rb) continue;
        if (auto pose = mWorld.GetPose(e.body)) {
            c->GetTransform().SetPosition(pose->position);
            c->GetTransform().SetRotation(pose->rotation);
            e.lastPose = *pose;
        }
        if (auto v = mWorld.GetLinearVelocity(e.body)) {
            rb->velocity = *v;
            e.lastVelocity = *v;
        }
    }
}

void PhysicsSystem::PhysicsStep(World& world, float dt) {
    PushPoses(world);
    mWorld.Step(dt);
    PullPoses();
    Dispatch(world);
}

void PhysicsSystem::Dispatch(World& world) {
    // A copy: callbacks may add or remove colliders, which changes the world's event list.
    const std::vector<PhysicsEvent> events = mWorld.Events();
    Trace& trace = world.GetTrace();
    for (const PhysicsEvent& ev : events) {
        Ref<Collider> a = ColliderOf(ev.a);
        Ref<Collider> b = ColliderOf(ev.b);
        if (!a || !b) continue;
        auto tell = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
            if (!self || !other) return;
            SceneObject& obj = self->Object();
            const std::vector<Component*> components = [&] {
                std::vector<Component*> v;
                for (const auto& comp : obj.Components()) v.push_back(comp.get());
                return v;
            }();
            std::vector<Ref<Component>> refs(components.begin(), components.end());
            for (const auto& ref : refs) {
                Component* comp = ref.Get();
                if (!comp || !comp->IsActiveAndEnabled() || !other) continue;
                Collider& o = *other;
                if (ev.kind == PhysicsEventKind::Trigger) {
                    switch (ev.phase) {
                        case PhysicsEventPhase::Enter:
                            world.Guard(*comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(o); });
                            break;
                        case PhysicsEventPhase::Stay:
                            world.Guard(*comp, "OnTriggerStay", [&] { comp->OnTriggerStay(o); });
                            break;
                        case PhysicsEventPhase::Exit:
                            world.Guard(*comp, "OnTriggerExit", [&] { comp->OnTriggerExit(o); });
                            break;
                    }
                } else {
                    Collision hit;
                    hit.collider = &o;
                    hit.point = ev.point;
                    // The event's normal points from b towards a; each side's points towards itself.
                    hit.normal = self.Get() == a.Get() ? ev.normal : -ev.normal;
                    switch (ev.phase) {
                        case PhysicsEventPhase::Enter:
                            world.Guard(*comp, "OnCollisionEnter", [&] { comp->OnCollisionEnter(hit); });
                            break;
                        case PhysicsEventPhase::Stay:
                            world.Guard(*comp, "OnCollisionStay", [&] { comp->OnCollisionStay(hit); });
                            break;
                        case PhysicsEventPhase::Exit:
                            break;
                    }
                }
            }
        };
        if (ev.kind == PhysicsEventKind::Trigger && ev.phase != PhysicsEventPhase::Stay &&
            trace.Wants("trigger")) {
            const char* phase = ev.phase == PhysicsEventPhase::Enter ? "enter" : "exit";
            // Told from the trigger's side when only one is a trigger.
            const bool aIsTrigger = a->IsTrigger();
            const Collider& trig = aIsTrigger ? *a : *b;
            const Collider& other = aIsTrigger ? *b : *a;
            trace.Emit("trigger",
                       {{"obj", trig.Object().Path()}, {"other", other.Object().Path()}, {"phase", phase}});
        }
        tell(a, b);
        tell(b, a);
    }
}

}  // namespace fd
