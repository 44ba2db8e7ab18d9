// Colliders, rigid bodies and the character mover as components: bodies follow the scene, callbacks
// and trace lines follow the bodies.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <span>

#include "engine/EngineTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

/// Records trigger and collision callbacks as "Label.Enter:Other".
class ContactRecorder : public Component {
public:
    FD_COMPONENT(ContactRecorder)
    static void Describe(TypeInfo<ContactRecorder>&) {}
    void OnTriggerEnter(Collider& o) override { Note("Enter", o); }
    void OnTriggerStay(Collider& o) override { Note("Stay", o); }
    void OnTriggerExit(Collider& o) override { Note("Exit", o); }
    void OnCollisionEnter(const Collision& c) override {
        Note("Hit", *c.collider);
        hitPoint = c.point;
        hitNormal = c.normal;
    }
    // Each callback goes through here, so one shared journal keeps the order of events across
    // objects. A collision is noted as "Hit"; with no journal set, nothing is recorded.
    void Note(const char* what, Collider& o) {
        if (journal) journal->Add(Object().Name() + "." + what + ":" + o.Object().Name());
    }
    // Not owned. It is set before the object goes live or takes a step, so the first callback is
    // already noted.
    Journal* journal = nullptr;
    // Point and normal of the latest hit only; a further hit overwrites them.
    glm::vec3 hitPoint{0.0f};
    glm::vec3 hitNormal{0.0f};
};

// A world with the engine's systems and a solid floor. The floor is 1 thick and centred at y =
// -0.5, so its top lies at y = 0, and it reaches 20 m each way in x and z.
struct PhysicsFixture : WorldFixture {
    PhysicsFixture() {
        InstallEngineSystems(world);
        dt = 0.02f;
        SceneObject& floor = world.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    }
    // A 2 m trigger cube with a recorder. At y = 1 it spans y = 0 to 2, so it stands on the floor
    // and a walker passes through it.
    SceneObject& TriggerBox(const std::string& name, glm::vec3 at) {
        SceneObject& o = world.CreateObject(name);
        // Built while inactive, so that size, trigger flag and journal are all in place when the
        // collider goes live. Made active, it would first exist as a solid box of the default
        // size.
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({2, 2, 2});
        box.SetTrigger(true);
        o.AddComponent<ContactRecorder>().journal = &journal;
        o.SetActive(true);
        return o;
    }
    /// A solid box at `at`, live at once.
    BoxCollider& Solid(const std::string& name, glm::vec3 at, glm::vec3 size) {
        // The object is active from the start, so the size is set on a live collider and reaches
        // the body only at the next step. Callers step before they cast at the box.
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    // A capsule character tagged "Player", 0.5 in radius and 2 high, set up while inactive like
    // the trigger box. Tests put it at y = 0.01, a hair above the floor, so that it does not start
    // out sunk into it.
    CharacterMover& Walker(glm::vec3 at) {
        SceneObject& o = world.CreateObject("Walker");
        o.SetActive(false);
        o.SetTag("Player");
        o.GetTransform().SetPosition(at);
        auto& mover = o.AddComponent<CharacterMover>();
        mover.SetRadius(0.5f);
        mover.SetHeight(2.0f);
        o.AddComponent<ContactRecorder>().journal = &journal;
        o.SetActive(true);
        return mover;
    }
    int Count(const std::string& line) const { return journal.Count(line); }
};

TEST(PhysicsComponents, WalkingCapsuleEntersStaysAndExitsATriggerInOrderAndTracesEnterAndExit) {
    PhysicsFixture f;
    f.TriggerBox("Box", {0, 1, 0});
    CharacterMover& walker = f.Walker({-4, 0.01f, 0});
    for (int i = 0; i < 80; ++i) {
        // 80 moves of 0.1 take the walker from x = -4 to about x = 4, right through the box. The
        // small downward part keeps it on the floor, which the last check relies on.
        walker.Move({0.1f, -0.01f, 0});
        f.Step();
    }
    EXPECT_EQ(f.Count("Box.Enter:Walker"), 1);
    EXPECT_EQ(f.Count("Walker.Enter:Box"), 1);
    EXPECT_EQ(f.Count("Box.Exit:Walker"), 1);
    // Box and capsule overlap while the walker is between x = -1.5 and 1.5 (half size 1 plus
    // radius 0.5). That is 3 m, or about 30 steps, so more than 10 leaves ample room.
    EXPECT_GT(f.Count("Box.Stay:Walker"), 10);
    EXPECT_LT(f.journal.IndexOf("Box.Enter:Walker"), f.journal.IndexOf("Box.Stay:Walker"));
    EXPECT_LT(f.journal.IndexOf("Box.Stay:Walker"), f.journal.IndexOf("Box.Exit:Walker"));
    const auto traced = f.world.GetTrace().Of("trigger");
    // Both objects get callbacks, but the trace holds one line for the pair's enter and one for
    // its exit. The many stays are not traced.
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0]["obj"], "Box");
    EXPECT_EQ(traced[0]["other"], "Walker");
    EXPECT_EQ(traced[0]["phase"], "enter");
    EXPECT_EQ(traced[1]["phase"], "exit");
    EXPECT_TRUE(walker.IsGrounded());
}

TEST(PhysicsComponents, DeactivatingInsideATriggerRaisesNoExitAndStaticPairsRaiseNothing) {
    PhysicsFixture f;
    SceneObject& box = f.TriggerBox("Box", {0, 1, 0});
    f.TriggerBox("Neighbour", {0.5f, 1, 0});  // two static triggers overlapping: never an event
    CharacterMover& walker = f.Walker({0, 0.01f, 0});
    f.Step(3);
    // The walker starts inside the box, so the enter comes without any move. It must have
    // happened, or the missing exit below would prove nothing.
    ASSERT_EQ(f.Count("Box.Enter:Walker"), 1);
    box.SetActive(false);
    // Both sides go between two steps. The steps that follow are where a late exit for either of
    // them would show up.
    walker.Object().SetActive(false);
    f.Step(5);
    EXPECT_EQ(f.Count("Box.Exit:Walker"), 0);
    EXPECT_EQ(f.Count("Walker.Exit:Box"), 0);
    EXPECT_EQ(f.Count("Box.Enter:Neighbour"), 0);
}

TEST(PhysicsComponents, DynamicBodyFallsWritesItsPoseBackAndFreezesOnRequest) {
    PhysicsFixture f;
    SceneObject& crate = f.world.CreateObject("Crate");
    crate.SetActive(false);
    crate.GetTransform().SetPosition({0, 3, 0});
    auto& body = crate.AddComponent<RigidBody>();
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<ContactRecorder>().journal = &f.journal;
    // Activated last, so the body is made with its collider and recorder present and the landing
    // is sure to be noted.
    crate.SetActive(true);
    // Under ordinary gravity 0.3 s of free fall is about 0.44 m, from y = 3 to about 2.56, at
    // nearly 3 m/s. Both limits below are looser than that.
    f.StepSeconds(0.3);
    EXPECT_LT(crate.GetTransform().Position().y, 2.8f);
    EXPECT_LT(body.velocity.y, -1.0f);
    f.StepSeconds(1.5);
    // The crate touches down and settles within this time. A contact that broke and formed again
    // would be noted as a second hit.
    EXPECT_EQ(f.Count("Crate.Hit:Floor"), 1);
    // The collider keeps its default size, 1 m high, so the crate at rest has its centre half a
    // metre above the floor.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);

    body.constraints = BodyConstraints::FreezeAll;
    crate.GetTransform().SetPosition({0, 2, 0});  // a script lifts it: the frozen body stays there
    f.StepSeconds(1.0);
    EXPECT_NEAR(crate.GetTransform().Position().y, 2.0f, 1e-3f);
    // Lifting the freeze must let the body fall again. From y = 2 to rest at 0.5 takes a little
    // over half a second, so one second is enough to be well below 1.
    body.constraints = BodyConstraints::None;
    f.StepSeconds(1.0);
    EXPECT_LT(crate.GetTransform().Position().y, 1.0f);
}

TEST(PhysicsComponents, ACollisionTellsEachSideWhereTheyTouchAndANormalTowardsItself) {
    // One ball to drop: a label for failure messages, its start and its radius.
    struct Drop {
        const char* what;
        glm::vec3 at;
        float radius;
    };
    // The two balls differ in radius, height and place, and neither is above the origin. A contact
    // point reported as the world's origin or as a ball's centre would fail.
    for (const Drop& drop : {Drop{"small ball", {2, 2, -1}, 0.25f}, Drop{"large ball", {-3, 4, 5}, 1.0f}}) {
        PhysicsFixture f;
        SceneObject& floor = *f.world.Find("Floor");
        // The floor is live already, so its recorder joins late. That is in time, because no step
        // has run yet and the ball is still in the air.
        auto& floorSide = floor.AddComponent<ContactRecorder>();
        floorSide.journal = &f.journal;
        SceneObject& ball = f.world.CreateObject("Ball");
        ball.SetActive(false);
        ball.GetTransform().SetPosition(drop.at);
        ball.AddComponent<RigidBody>();
        ball.AddComponent<SphereCollider>().SetRadius(drop.radius);
        auto& ballSide = ball.AddComponent<ContactRecorder>();
        ballSide.journal = &f.journal;
        ball.SetActive(true);
        f.StepSeconds(2.0);
        ASSERT_EQ(f.Count("Ball.Hit:Floor"), 1) << drop.what;
        ASSERT_EQ(f.Count("Floor.Hit:Ball"), 1) << drop.what;
        // The floor's top is at y = 0, right under the ball.
        for (const glm::vec3& p : {ballSide.hitPoint, floorSide.hitPoint}) {
            EXPECT_NEAR(p.x, drop.at.x, 0.05f) << drop.what;
            EXPECT_NEAR(p.y, 0.0f, 0.05f) << drop.what;
            EXPECT_NEAR(p.z, drop.at.z, 0.05f) << drop.what;
        }
        // The normal points at whoever receives the callback: up for the ball, down for the floor.
        // A dot product above 0.999 allows a tilt of about 2.5 degrees.
        EXPECT_GT(glm::dot(ballSide.hitNormal, glm::vec3(0, 1, 0)), 0.999f) << drop.what;
        EXPECT_GT(glm::dot(floorSide.hitNormal, glm::vec3(0, -1, 0)), 0.999f) << drop.what;
    }
}

TEST(PhysicsComponents, UseGravityAndDragSetOnTheComponentActOnTheBodyEvenAfterItIsMade) {
    PhysicsFixture f;
    SceneObject& balloon = f.world.CreateObject("Balloon");
    balloon.SetActive(false);
    balloon.GetTransform().SetPosition({5, 10, 0});
    auto& body = balloon.AddComponent<RigidBody>();
    // Set before activation, so the body starts without gravity. The later changes are made on a
    // body that exists and must reach it through the component's fields.
    body.useGravity = false;
    balloon.AddComponent<SphereCollider>();
    balloon.SetActive(true);
    f.StepSeconds(1.0);
    EXPECT_NEAR(balloon.GetTransform().Position().y, 10.0f, 1e-3f) << "no gravity: it floats";

    // Velocity goes both ways: a value written here drives the body, and the field then reads back
    // what the body does.
    body.velocity = {4, 0, 0};  // pushed sideways, with nothing to slow it
    f.StepSeconds(1.0);
    EXPECT_NEAR(body.velocity.x, 4.0f, 0.05f);
    EXPECT_NEAR(balloon.GetTransform().Position().y, 10.0f, 1e-3f);

    // With a step of 0.02 s, drag times step is 10, far more than is needed to take away a speed
    // of 4 almost at once.
    body.drag = 500.0f;  // all but stops it within a step
    f.Step(2);
    EXPECT_LT(std::abs(body.velocity.x), 0.01f);

    // Drag has to go before gravity comes back. At 500 it would hold the fall to a few centimetres
    // per second and the last check would fail.
    body.drag = 0.0f;
    body.useGravity = true;
    // Half a second of free fall gives about 4.9 m/s, so the limit of 4 is passed only if the body
    // has both its gravity and its freedom from drag.
    f.StepSeconds(0.5);
    EXPECT_LT(body.velocity.y, -4.0f) << "gravity back on: it falls";
}

TEST(PhysicsComponents, LineCastNamesTheColliderHitAndSkipsTriggers) {
    PhysicsFixture f;
    // This trigger lies across the cast from z = 2 to 4, in front of the wall. A cast that counted
    // triggers would stop here.
    f.TriggerBox("Ghost", {0, 1, 3});
    SceneObject& wall = f.world.CreateObject("Wall");
    wall.SetTag("Wall");
    wall.GetTransform().SetPosition({0, 1, 6});
    wall.AddComponent<BoxCollider>().SetSize({4, 2, 0.2f});
    f.Step();  // bodies take up their colliders' new sizes at the next physics step
    auto hit = LineCast(f.world, {0, 1, 0}, {0, 1, 10});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().Tag(), "Wall");
    // The wall is 0.2 thick and centred at z = 6, so its near face is at 5.9. The cast starts at z
    // = 0 and runs along z, which makes distance and z the same number.
    EXPECT_NEAR(hit->point.z, 5.9f, 1e-3f);
    EXPECT_NEAR(hit->distance, 5.9f, 1e-3f);
    // A cast ends at its second point. This one stops at z = 2, well short of the wall, so a
    // collider further along the same line is not reported.
    EXPECT_FALSE(LineCast(f.world, {0, 1, 0}, {0, 1, 2}));
}

// A static wall's body is placed again only when something on its transform chain changed; each
// kind of change must still reach it by the next step.
struct WallChange {
    const char* name;
    // Gets the whole chain, base over holder over wall, and an unrelated object at z = 10. Each
    // case changes just one of them.
    std::function<void(SceneObject& base, SceneObject& holder, SceneObject& wall, SceneObject& other)> change;
    glm::vec3 castTo;  // from (0, 1, 0)
    float hitZ;        // where the cast meets the wall's near face
};

TEST(PhysicsComponents, AStaticWallFollowsEveryChangeOfItsTransformChain) {
    // The wall's centre is at z = 6 and its half thickness is 0.1. Moves shift the centre: 6 + 2 -
    // 0.1 = 7.9 and 6 - 3 - 0.1 = 2.9. The half turn puts it at -6, so the cast goes the other way
    // and meets -5.9. Scaling z by 2 doubles offset and thickness: 12 - 0.2 = 11.8. Under the
    // other parent it is 10 + 6 - 0.1 = 15.9.
    const WallChange cases[] = {
        {"own local position", [](auto&, auto&, SceneObject& w, auto&) { w.GetTransform().SetLocalPosition({0, 1, 4}); },
         {0, 1, 20}, 3.9f},
        {"parent moved", [](auto&, SceneObject& h, auto&, auto&) { h.GetTransform().SetPosition({0, 0, 2}); },
         {0, 1, 20}, 7.9f},
        {"grandparent moved", [](SceneObject& b, auto&, auto&, auto&) { b.GetTransform().SetPosition({0, 0, -3}); },
         {0, 1, 20}, 2.9f},
        {"parent turned", [](auto&, SceneObject& h, auto&, auto&) { h.GetTransform().SetEulerAngles({0, 180, 0}); },
         {0, 1, -20}, -5.9f},
        {"parent scaled (a new body, twice as thick)",
         [](auto&, SceneObject& h, auto&, auto&) { h.GetTransform().SetLocalScale({1, 1, 2}); }, {0, 1, 20}, 11.8f},
        {"moved under another parent, keeping its local pose",
         [](auto&, auto&, SceneObject& w, SceneObject& o) { w.GetTransform().SetParent(&o.GetTransform(), false); },
         {0, 1, 30}, 15.9f},
    };
    for (const WallChange& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        SceneObject& base = f.world.CreateObject("Base");
        SceneObject& holder = f.world.CreateObject("Holder", &base.GetTransform());
        SceneObject& wall = f.world.CreateObject("Wall", &holder.GetTransform());
        wall.GetTransform().SetLocalPosition({0, 1, 6});
        wall.AddComponent<BoxCollider>().SetSize({4, 2, 0.2f});
        SceneObject& other = f.world.CreateObject("Other");
        other.GetTransform().SetPosition({0, 0, 10});
        // A few quiet steps first, so that the change meets a wall whose body has already settled
        // in its place.
        f.Step(3);
        auto before = LineCast(f.world, {0, 1, 0}, {0, 1, 20});
        ASSERT_TRUE(before);
        EXPECT_NEAR(before->point.z, 5.9f, 1e-3f);
        c.change(base, holder, wall, other);
        // Exactly one step: the body has to be in its new place by then, not some steps later.
        f.Step();
        auto hit = LineCast(f.world, {0, 1, 0}, c.castTo);
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->collider->Object(), &wall);
        EXPECT_NEAR(hit->point.z, c.hitZ, 1e-3f);
        f.Step(3);  // and it stays there while nothing changes
        hit = LineCast(f.world, {0, 1, 0}, c.castTo);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.z, c.hitZ, 1e-3f);
    }
}

TEST(PhysicsComponents, AStaticWallMovedToAnotherParentFollowsTheNewOneAndNoLongerTheOld) {
    PhysicsFixture f;
    SceneObject& oldParent = f.world.CreateObject("Old");
    SceneObject& newParent = f.world.CreateObject("New");
    newParent.GetTransform().SetPosition({0, 0, 10});
    SceneObject& wall = f.world.CreateObject("Wall", &oldParent.GetTransform());
    wall.GetTransform().SetLocalPosition({0, 1, 6});
    wall.AddComponent<BoxCollider>().SetSize({4, 2, 0.2f});
    f.Step(2);
    // With false the wall keeps its local position, so its centre jumps from z = 6 to 10 + 6 = 16
    // and its near face to 15.9.
    wall.GetTransform().SetParent(&newParent.GetTransform(), false);
    f.Step(2);
    // Where a cast along z meets the wall, or -1 on a miss. No check expects -1, so a miss fails
    // the comparison and does not read an empty result.
    const auto nearFace = [&] {
        auto hit = LineCast(f.world, {0, 1, 0}, {0, 1, 40});
        return hit ? hit->point.z : -1.0f;
    };
    EXPECT_NEAR(nearFace(), 15.9f, 1e-3f);
    newParent.GetTransform().SetPosition({0, 0, 14});
    f.Step();
    EXPECT_NEAR(nearFace(), 19.9f, 1e-3f) << "it follows the parent it has now";
    // If the wall were still tied to this parent, its near face would now be at -5 + 6 - 0.1 =
    // 0.9.
    oldParent.GetTransform().SetPosition({0, 0, -5});
    f.Step();
    EXPECT_NEAR(nearFace(), 19.9f, 1e-3f) << "and not the one it had";
}

/// Moves its object once in Update and destroys it at the end of that frame, after the frame's steps.
class MoveAndGo : public Component {
public:
    FD_COMPONENT(MoveAndGo)
    static void Describe(TypeInfo<MoveAndGo>&) {}
    void Update() override {
        // Moving the holder also moves the wall beneath it, so the wall's body is due to be placed
        // again in the very frame that destroys it.
        GetTransform().SetPosition({0, 0, 1});
        GetWorld().Destroy(Object());
    }
};

TEST(PhysicsComponents, AWallMovedAndDestroyedInOneFrameLeavesNoBodyAndLaterStepsRunOn) {
    PhysicsFixture f;
    SceneObject& holder = f.world.CreateObject("Holder");
    SceneObject& wall = f.world.CreateObject("Wall", &holder.GetTransform());
    wall.GetTransform().SetLocalPosition({0, 1, 6});
    wall.AddComponent<BoxCollider>().SetSize({4, 2, 0.2f});
    f.Step(2);
    ASSERT_TRUE(LineCast(f.world, {0, 1, 0}, {0, 1, 20}));
    // A Ref turns false once its object is gone, so the holder's end can be checked without
    // touching the destroyed object.
    const Ref<SceneObject> holderRef = &holder;
    // Added only after the wall has a body that a cast has hit. The next frame then both moves and
    // destroys it.
    holder.AddComponent<MoveAndGo>();
    f.Step();
    ASSERT_FALSE(holderRef);
    // Further steps would run into any record of the moved wall that outlived it. The cast below
    // covers its old place and the moved one alike.
    f.Step(3);
    EXPECT_FALSE(LineCast(f.world, {0, 1, 0}, {0, 1, 20}));
}

// A script may change a shape through its setters at any time; the body must take the new shape by
// the next step, however long the collider had stood unchanged before.
struct ShapeChange {
    const char* name;
    std::function<Collider&(SceneObject& wall)> make;  // the wall's collider, on an inactive object
    // Takes the base type so that one table can hold all shapes. A case casts down to the type its
    // own `make` has just added.
    std::function<void(Collider&)> change;
    glm::vec3 from, to;          // a cast at the wall, which stands at (0, 1, 6)
    float before;                // how far along the cast it meets the wall first
    std::optional<float> after;  // and after the change; none: the cast no longer hits it
};

// Runs each case in a world of its own: build the wall, let it stand, check the first distance,
// change the shape, step once, then check for a new body id and the new distance.
void ExpectEachChangeMakesANewBodyByTheNextStep(std::span<const ShapeChange> cases) {
    for (const ShapeChange& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        SceneObject& wall = f.world.CreateObject("Wall");
        // Inactive while `make` sets the sizes, so the very first body has the starting shape and
        // no change is pending when the wait begins.
        wall.SetActive(false);
        wall.GetTransform().SetPosition({0, 1, 6});
        Collider& collider = c.make(wall);
        wall.SetActive(true);
        f.Step(5);
        auto hit = LineCast(f.world, c.from, c.to);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, &collider);
        EXPECT_NEAR(hit->distance, c.before, 0.01f);  // a ray meets a round shape to about a centimetre
        // Kept from before the change. A collider whose shape changes gets another body, so its id
        // must differ after the step.
        const std::optional<BodyId> body = PhysicsSystem::Of(f.world)->BodyOf(collider);

        c.change(collider);
        f.Step();
        EXPECT_NE(PhysicsSystem::Of(f.world)->BodyOf(collider), body) << "a new body is made";
        for (int settle = 0; settle < 2; ++settle) {  // right after the change, and while nothing changes
            hit = LineCast(f.world, c.from, c.to);
            if (c.after) {
                ASSERT_TRUE(hit);
                EXPECT_EQ(hit->collider, &collider);
                EXPECT_NEAR(hit->distance, *c.after, 0.01f);
            } else {
                EXPECT_FALSE(hit);
            }
            // Runs at the end of each pass, so the second round of casts comes three quiet steps
            // later and shows that the new shape lasts.
            f.Step(3);
        }
    }
}

// Two lines through the wall's centre at (0, 1, 6): one level along z, for thickness and radius,
// and one straight down from y = 6, for height.
const glm::vec3 cAhead{0, 1, 0}, cBeyond{0, 1, 10}, cAbove{0, 6, 6}, cBelow{0, 0, 6};

TEST(PhysicsComponents, AStaticColliderWhoseShapeAScriptChangesGetsABodyOfTheNewShapeByTheNextStep) {
    auto box = [](SceneObject& w) -> Collider& {
        auto& c = w.AddComponent<BoxCollider>();
        c.SetSize({4, 2, 0.2f});
        return c;
    };
    auto sphere = [](SceneObject& w) -> Collider& {
        auto& c = w.AddComponent<SphereCollider>();
        c.SetRadius(0.5f);
        return c;
    };
    auto capsule = [](SceneObject& w) -> Collider& {
        auto& c = w.AddComponent<CapsuleCollider>();
        c.SetRadius(0.3f);
        // The height includes the round ends: half of 2 above the centre at y = 1 puts the top at
        // 2, which is 4 below the start of the downward cast. At height 4 the top is at 3, so the
        // distance is 3.
        c.SetHeight(2.0f);
        return c;
    };
    // Level distances are the centre's z less the half depth. The box goes from 6 - 0.1 to 6 - 1 =
    // 5, or to 5 - 0.1 = 4.9 with its centre moved. The sphere goes from 5.5 to 4.5 and the
    // capsule from 5.7 to 5.2. A trigger is skipped by casts, so that case expects no hit.
    const ShapeChange cases[] = {
        {"box made thicker", box,
         [](Collider& c) {
             static_cast<BoxCollider&>(c).SetSize({4, 2, 2});
         },
         cAhead, cBeyond, 5.9f, 5.0f},
        {"box centre moved towards the cast", box,
         [](Collider& c) {
             c.SetCenter({0, 0, -1});
         },
         cAhead, cBeyond, 5.9f, 4.9f},
        {"box made a trigger", box, [](Collider& c) { c.SetTrigger(true); }, cAhead, cBeyond, 5.9f,
         std::nullopt},
        {"sphere radius grown", sphere, [](Collider& c) { static_cast<SphereCollider&>(c).SetRadius(1.5f); },
         cAhead, cBeyond, 5.5f, 4.5f},
        {"capsule radius grown", capsule,
         [](Collider& c) { static_cast<CapsuleCollider&>(c).SetRadius(0.8f); }, cAhead, cBeyond, 5.7f, 5.2f},
        {"capsule made taller", capsule,
         [](Collider& c) { static_cast<CapsuleCollider&>(c).SetHeight(4.0f); }, cAbove, cBelow, 4.0f, 3.0f},
    };
    ExpectEachChangeMakesANewBodyByTheNextStep(cases);
}

TEST(PhysicsComponents, ACharacterMoverWhoseCapsuleAScriptChangesGetsABodyOfTheNewShapeByTheNextStep) {
    // Its capsule centred on the object, like the capsule collider above.
    auto mover = [](SceneObject& w) -> Collider& {
        auto& c = w.AddComponent<CharacterMover>();
        c.SetRadius(0.3f);
        c.SetHeight(2.0f);
        // The distances count on this: with the centre on the object the top is at 1 + 1 = 2, and
        // the level cast passes through the middle of the capsule.
        c.SetCenter({0, 0, 0});
        return c;
    };
    auto as = [](Collider& c) -> CharacterMover& { return static_cast<CharacterMover&>(c); };
    // Same numbers as for the capsule collider. Moving the centre by -1 in z brings the near side
    // from 5.7 to 5 - 0.3 = 4.7.
    const ShapeChange cases[] = {
        {"radius grown", mover, [&](Collider& c) { as(c).SetRadius(0.8f); }, cAhead, cBeyond, 5.7f, 5.2f},
        {"made taller", mover, [&](Collider& c) { as(c).SetHeight(4.0f); }, cAbove, cBelow, 4.0f, 3.0f},
        {"centre moved towards the cast", mover,
         [](Collider& c) {
             c.SetCenter({0, 0, -1});
         },
         cAhead, cBeyond, 5.7f, 4.7f},
    };
    ExpectEachChangeMakesANewBodyByTheNextStep(cases);
}

TEST(PhysicsComponents, AShapeSetToTheValueItHasOrChangedAndSetBackBeforeTheStepKeepsItsBody) {
    struct Poke {
        const char* name;
        std::function<void(BoxCollider&)> poke;
    };
    // In each case the shape at the next step equals the one the body was made with, though
    // setters ran in between. What counts is the shape then, not that a setter was called.
    const Poke cases[] = {
        {"same size, centre and trigger flag",
         [](BoxCollider& b) {
             b.SetSize(b.Size());
             b.SetCenter(b.Center());
             b.SetTrigger(b.IsTrigger());
         }},
        {"size changed and set back",
         [](BoxCollider& b) {
             const glm::vec3 was = b.Size();
             b.SetSize({9, 9, 9});
             b.SetSize(was);
         }},
        {"made a trigger and solid again",
         [](BoxCollider& b) {
             b.SetTrigger(true);
             b.SetTrigger(false);
         }},
    };
    for (const Poke& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        BoxCollider& box = f.Solid("Wall", {0, 1, 6}, {4, 2, 0.2f});
        // Needed before the id is read: the size was set on a live collider, and the body for that
        // size comes only with this step.
        f.Step();
        const std::optional<BodyId> body = PhysicsSystem::Of(f.world)->BodyOf(box);
        ASSERT_TRUE(body);
        c.poke(box);
        f.Step();
        EXPECT_EQ(PhysicsSystem::Of(f.world)->BodyOf(box), body);
        auto hit = LineCast(f.world, cAhead, cBeyond);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, 5.9f, 1e-3f);
    }
}

TEST(PhysicsComponents, AColliderSwitchedOffRightAfterAShapeChangeLeavesNoBodyAndTheNextKeepsItsOwn) {
    // The changed collider's body goes before the step that would remake it; the one made next takes its
    // place among the bodies and must keep the shape it was made with.
    PhysicsFixture f;
    BoxCollider& firstBox = f.Solid("First", {0, 1, 6}, {4, 2, 0.2f});
    SceneObject& first = firstBox.Object();
    f.Step();
    // Leaves a shape change waiting for the next step. Switching the object off then removes the
    // body before that step can act on it.
    firstBox.SetSize({4, 2, 4});
    first.SetActive(false);
    // A unit cube is the default size, so this collider has no change of its own waiting and its
    // id has to stay the same.
    BoxCollider& secondBox = f.Solid("Second", {0, 1, 8}, {1, 1, 1});
    SceneObject& second = secondBox.Object();
    const std::optional<BodyId> body = PhysicsSystem::Of(f.world)->BodyOf(secondBox);
    ASSERT_TRUE(body);
    f.Step(2);
    EXPECT_FALSE(PhysicsSystem::Of(f.world)->BodyOf(firstBox));
    EXPECT_EQ(PhysicsSystem::Of(f.world)->BodyOf(secondBox), body);
    auto hit = LineCast(f.world, cAhead, cBeyond);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Object(), &second);
    // The near face is at 8 - 0.5 = 7.5. Had the first wall been remade at its new depth of 4, the
    // cast would have met it at 6 - 2 = 4.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);  // the unit box's near face
}

TEST(PhysicsComponents, ASizeNoBodyCanHaveLeavesTheColliderWithoutOneAndSaysWhy) {
    PhysicsFixture f;
    SceneObject& wall = f.world.CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 1, 6});
    auto& box = wall.AddComponent<BoxCollider>();
    f.Step();
    // The collider has a body of the default size first, so the check after the bad size shows
    // that a body was taken away.
    ASSERT_TRUE(PhysicsSystem::Of(f.world)->BodyOf(box));
    // NaN makes ordinary comparisons false, so a test for "zero or less" would let it pass. The
    // body takes half of each size, hence (nan, 0.5, 0.5) in the message.
    box.SetSize({std::numeric_limits<float>::quiet_NaN(), 1, 1});
    f.Step(3);
    EXPECT_FALSE(PhysicsSystem::Of(f.world)->BodyOf(box));
    EXPECT_FALSE(LineCast(f.world, cAhead, cBeyond));
    // Three steps ran but there is one error: a shape that fails is reported once, not again at
    // each step.
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(
        f.world.GetLog().Contains("Wall BoxCollider: box half extents (nan, 0.5, 0.5) must all be > 0"));
}

/// When its object is destroyed, moves `guest` under `host`, an ancestor already being destroyed.
class AdoptOnDestroy : public Component {
public:
    FD_COMPONENT(AdoptOnDestroy)
    static void Describe(TypeInfo<AdoptOnDestroy>&) {}
    // Runs while the host's subtree is being destroyed, so the guest becomes part of a tree that
    // is already on its way out. Both pointers must be set by then.
    void OnDestroy() override { guest->GetTransform().SetParent(&host->GetTransform()); }
    SceneObject* host = nullptr;
    SceneObject* guest = nullptr;
};

TEST(PhysicsComponents, AColliderMovedIntoADyingSubtreeGoesWithItsBodyAndIsNotReadByLaterSteps) {
    // The guest joins the dying subtree after its place in the walk that switches components off; it
    // is switched off as it goes, so its body goes with its collider and no later step reads either.
    PhysicsFixture f;
    SceneObject& host = f.world.CreateObject("Host");
    SceneObject& child = f.world.CreateObject("Child", &host.GetTransform());
    // Placed at z = 8, far off the walker's path along z = 0, so it takes no part in the events
    // counted at the end.
    SceneObject& guest = f.TriggerBox("Guest", {0, 1, 8});
    auto& adopt = child.AddComponent<AdoptOnDestroy>();
    adopt.host = &host;
    adopt.guest = &guest;
    const Ref<SceneObject> guestRef = &guest;
    f.TriggerBox("Box", {0, 1, 0});
    CharacterMover& walker = f.Walker({-4, 0.01f, 0});
    f.Step(2);
    f.world.Destroy(host);
    // Carries out the destruction: the child's OnDestroy pulls the guest in, and the guest must be
    // gone by the end of this step.
    f.Step();
    ASSERT_FALSE(guestRef) << "the guest went with the host";
    // The same walk through the box as in the first test. Its trigger checks keep the steps busy
    // with bodies, and one enter and one exit show that the remaining ones still work.
    for (int i = 0; i < 80; ++i) {
        walker.Move({0.1f, -0.01f, 0});
        f.Step();
    }
    EXPECT_EQ(f.Count("Box.Enter:Walker"), 1);
    EXPECT_EQ(f.Count("Box.Exit:Walker"), 1);
}

TEST(PhysicsComponents, CharacterMoverIsStoppedByAWallAndOutsidePhysicsMovesFreely) {
    PhysicsFixture f;
    f.Solid("Wall", {3, 1, 0}, {0.2f, 2, 10});
    CharacterMover& walker = f.Walker({0, 0.01f, 0});
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < 60; ++i) {
        // Unhindered, 60 moves of 0.25 would carry it 15 m. The flags kept are those of the last
        // move, when it is still pushing against the wall.
        flags = walker.Move({0.25f, -0.05f, 0});
        f.Step();
    }
    // The wall's near face is at 3 - 0.1 = 2.9, and the capsule's centre stays one radius short of
    // it, at 2.4. The rest is tolerance.
    EXPECT_LT(walker.GetTransform().Position().x, 2.9f - 0.5f + 0.05f);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));

    WorldFixture plain;  // no physics system: the mover is plain state and moves as told
    SceneObject& o = plain.world.CreateObject("Free");
    auto& free = o.AddComponent<CharacterMover>();
    free.Move({1, 0, 0});
    EXPECT_NEAR(o.GetTransform().Position().x, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace fd::test
