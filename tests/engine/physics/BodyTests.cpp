// Bodies: generational ids, creation errors, poses with a shape offset, constraints, drag, user data.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestWorld.h"

namespace fd::test {
namespace {

using Bodies = PhysicsTestWorld;

TEST_F(Bodies, RemovedBodysIdGoesStaleAndItsSlotGetsANewGeneration) {
    BodyDesc d;
    // Non-zero on purpose: a stale id reads back 0, so 42, 7 and 0 tell the old body, the new body
    // and no body apart.
    d.userData = 42;
    BodyId first = Make(d);
    EXPECT_EQ(world.GetUserData(first), 42u);
    EXPECT_TRUE(world.RemoveBody(first));
    EXPECT_FALSE(world.IsValid(first));
    d.userData = 7;
    BodyId second = Make(d);
    // The freed slot is reused for the next body, so the index alone can't tell the two ids apart;
    // only the generation does.
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second.generation, first.generation);
    // Every call given the stale id ignores it, and the new body is untouched.
    EXPECT_FALSE(world.RemoveBody(first));
    // The pose is away from the origin so that a write leaking through the shared index would show
    // in the new body's position below.
    EXPECT_FALSE(world.SetPose(first, Pose{{5, 5, 5}, {}}));
    EXPECT_FALSE(world.SetEnabled(first, false));
    EXPECT_FALSE(world.GetPose(first).has_value());
    EXPECT_EQ(world.GetUserData(first), 0u);
    EXPECT_TRUE(world.IsEnabled(second));
    EXPECT_EQ(world.GetPose(second)->position, glm::vec3(0.0f));
    EXPECT_EQ(world.GetUserData(second), 7u);
    EXPECT_FALSE(world.IsValid(BodyId{}));
    EXPECT_EQ(world.BodyCount(), 1u);
}

// One refused description. `name` becomes the test's suffix, so it must be unique and a valid test
// name; `message` need only be part of the error.
struct BadBody {
    const char* name;
    BodyDesc desc;
    const char* message;
};

// The defaults describe an ordinary static body, so each table row is wrong in one respect only.
BodyDesc With(ShapeDesc shape, BodyKind kind = BodyKind::Static, float mass = 1.0f) {
    BodyDesc d;
    d.shape = std::move(shape);
    d.kind = kind;
    d.mass = mass;
    return d;
}

// PhysicsTestWorld is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadBodies : public PhysicsTestWorld, public ::testing::WithParamInterface<BadBody> {};

TEST_P(BadBodies, AreRefusedWithTheReason) {
    // Called directly, not through Make, which would record a test failure for the very error
    // expected here.
    const Result<BodyId> r = world.CreateBody(GetParam().desc);
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.Error().find(GetParam().message), std::string::npos) << r.Error();
    EXPECT_EQ(world.BodyCount(), 0u);
}

// Three vertices allow indices 0 to 2. In the table, {0, 1, 3} therefore fails at position 2,
// which holds 3, while {0, 1, 2} is valid and leaves the dynamic kind as the only fault.
const std::vector<glm::vec3> cTriangle{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};

INSTANTIATE_TEST_SUITE_P(
    Table, BadBodies,
    ::testing::Values(BadBody{"FlatBox", With(ShapeDesc::Box({1, 0, 1})),
                              "box half extents (1, 0, 1) must all be > 0"},
                      BadBody{"ZeroSphere", With(ShapeDesc::Sphere(0)), "sphere radius 0 must be > 0"},
                      BadBody{"ShortCapsule", With(ShapeDesc::Capsule(0.5f, 0.8f)),
                              "capsule height 0.8 is less than twice its radius 0.5"},
                      BadBody{"EmptyMesh", With(ShapeDesc::Mesh({}, {})), "triangle mesh has no triangles"},
                      BadBody{"MeshPartTriangle", With(ShapeDesc::Mesh(cTriangle, {0, 1})),
                              "index count 2 is not a multiple of 3"},
                      BadBody{"MeshIndexOutOfRange", With(ShapeDesc::Mesh(cTriangle, {0, 1, 3})),
                              "index 2 is 3, past the last of 3 vertices"},
                      BadBody{"DynamicMesh", With(ShapeDesc::Mesh(cTriangle, {0, 1, 2}), BodyKind::Dynamic),
                              "triangle mesh cannot be dynamic"},
                      BadBody{"MasslessDynamic", With(ShapeDesc::Sphere(1), BodyKind::Dynamic, 0.0f),
                              "dynamic body mass 0 must be > 0"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Bodies, PoseIsTheBodyOriginWithTheShapeOffsetTurnedWithIt) {
    BodyDesc d;
    // The second argument is the shape's offset from the body origin, in the body's own axes.
    d.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 2.0f});
    d.kind = BodyKind::Kinematic;
    BodyId id = Make(d);
    // A quarter turn about +Y takes +Z to +X, so the offset (0, 0, 2) becomes (2, 0, 0) and the
    // box centre lands at (3, 0, 0), its top at y = 0.5.
    const glm::quat yaw90 = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    world.SetPose(id, Pose{{1.0f, 0.0f, 0.0f}, yaw90});
    Pose back = *world.GetPose(id);
    EXPECT_NEAR(glm::length(back.position - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // q and -q are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(back.rotation, yaw90)), 1.0f, 1e-5f);
    // The box sits 2 m along the body's turned +Z, i.e. at x = 3: a line down there hits it.
    auto hit = world.LineCast({3.0f, 5.0f, 0.0f}, {3.0f, -5.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, id);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    // An offset that was added without being turned would put the box at (1, 0, 2), where this
    // line would hit it.
    EXPECT_FALSE(world.LineCast({1.0f, 5.0f, 2.0f}, {1.0f, -5.0f, 2.0f}));
}

TEST_F(Bodies, FreezeAllHoldsADynamicBodyAndNoneReleasesIt) {
    BodyDesc d;
    d.shape = ShapeDesc::Sphere(0.5f);
    d.kind = BodyKind::Dynamic;
    d.position = {0, 5, 0};
    d.constraints = BodyConstraints::FreezeAll;
    BodyId id = Make(d);
    StepFor(1.0f);
    // Compared exactly: a frozen body must not drift at all over the 50 steps.
    EXPECT_EQ(world.GetPose(id)->position, glm::vec3(0, 5, 0));
    world.SetConstraints(id, BodyConstraints::None);
    StepFor(0.5f);
    // Half a second of free fall is about 1.2 m, which takes the body from 5 to below 4.
    EXPECT_LT(world.GetPose(id)->position.y, 4.0f);
}

TEST_F(Bodies, FreezeRotationKeepsSpinningOffButStillFalls) {
    BodyDesc d;
    d.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
    d.kind = BodyKind::Dynamic;
    d.position = {0, 5, 0};
    d.constraints = BodyConstraints::FreezeRotation;
    BodyId id = Make(d);
    world.SetAngularVelocity(id, {3, 2, 1});
    StepFor(0.5f);
    // |w| is the cosine of half the turned angle, so 1 means no turn. The spin set above is about
    // 3.7 rad/s and would bring it well below 1 in half a second.
    EXPECT_NEAR(std::abs(world.GetPose(id)->rotation.w), 1.0f, 1e-6f);
    EXPECT_LT(world.GetPose(id)->position.y, 4.5f);
}

TEST_F(Bodies, DragDecaysVelocityExponentially) {
    // Falling with drag k, speed tends to g / k; without drag it would reach 49 m/s in 5 s.
    BodyDesc d;
    d.shape = ShapeDesc::Sphere(0.5f);
    d.kind = BodyKind::Dynamic;
    d.position = {0, 1000, 0};
    d.drag = 2.0f;
    BodyId id = Make(d);
    StepFor(5.0f);
    // The speed closes on 9.81 / 2 = 4.905 m/s as e^(-2t), so after 5 s the remainder is
    // negligible; the tolerance leaves room for the fixed step.
    EXPECT_NEAR(-world.GetLinearVelocity(id)->y, 9.81f / 2.0f, 0.3f);
    world.SetDrag(id, 0.0f, 0.0f);
    float before = -world.GetLinearVelocity(id)->y;
    StepFor(1.0f);
    EXPECT_NEAR(-world.GetLinearVelocity(id)->y, before + 9.81f, 0.1f);
}

TEST_F(Bodies, GravityCanBeOffFromTheStartOrSwitchedAndSurvivesDisabling) {
    BodyDesc d;
    d.shape = ShapeDesc::Sphere(0.5f);
    d.kind = BodyKind::Dynamic;
    d.position = {0, 10, 0};
    d.gravity = false;
    BodyId id = Make(d);
    StepFor(1.0f);
    EXPECT_NEAR(world.GetPose(id)->position.y, 10.0f, 1e-4f);
    world.SetEnabled(id, false);  // taken out and put back: the world must not give it gravity again
    world.SetEnabled(id, true);
    StepFor(1.0f);
    EXPECT_NEAR(world.GetPose(id)->position.y, 10.0f, 1e-4f);
    EXPECT_TRUE(world.SetGravity(id, true));
    StepFor(1.0f);
    // One second of gravity gives 9.81 m/s only if the body gained no speed during the two seconds
    // before.
    EXPECT_NEAR(world.GetLinearVelocity(id)->y, -9.81f, 0.1f);
    EXPECT_TRUE(world.SetGravity(id, false));
    const float falling = world.GetLinearVelocity(id)->y;
    StepFor(0.5f);
    EXPECT_NEAR(world.GetLinearVelocity(id)->y, falling, 0.01f) << "keeps its speed, gains no more";
    EXPECT_FALSE(world.SetGravity(StaticBox({5, 0, 0}, {1, 1, 1}), false)) << "dynamic bodies only";
}

TEST_F(Bodies, VelocityIsForDynamicBodiesOnly) {
    BodyDesc d;
    d.shape = ShapeDesc::Sphere(0.5f);
    d.kind = BodyKind::Dynamic;
    d.position = {0, 10, 0};
    BodyId ball = Make(d);
    EXPECT_TRUE(world.SetLinearVelocity(ball, {2, 0, 0}));
    StepFor(1.0f);
    // Gravity acts on y alone, so 2 m/s for 1 s gives x = 2. The wall is created only afterwards,
    // so it can't stop the ball.
    EXPECT_NEAR(world.GetPose(ball)->position.x, 2.0f, 0.05f);
    BodyId wall = StaticBox({5, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(world.SetLinearVelocity(wall, {1, 0, 0}));
    EXPECT_FALSE(world.GetLinearVelocity(wall));
}

TEST_F(Bodies, DisabledBodyLeavesTheSimulationAndKeepsItsState) {
    Floor();
    BodyDesc d;
    d.shape = ShapeDesc::Sphere(0.5f);
    d.kind = BodyKind::Dynamic;
    d.position = {0, 5, 0};
    BodyId ball = Make(d);
    // Long enough to gain about 2 m/s and short enough to stay in the air, so there is a non-zero
    // velocity to keep.
    StepFor(0.2f);
    Pose held = *world.GetPose(ball);
    glm::vec3 velocity = *world.GetLinearVelocity(ball);
    world.SetEnabled(ball, false);
    StepFor(1.0f);
    EXPECT_EQ(world.GetPose(ball)->position, held.position);
    // The segment ends 0.1 above the floor's top, so the ball is the only thing it could hit.
    EXPECT_FALSE(world.LineCast({0, 10, 0}, {0, 0.1f, 0})) << "a disabled body is not hit";
    world.SetEnabled(ball, true);
    // Read before the next step, since gravity would change it.
    EXPECT_EQ(*world.GetLinearVelocity(ball), velocity);
    StepFor(2.0f);
    // At rest, the centre is one radius above the floor's top at 0.
    EXPECT_NEAR(world.GetPose(ball)->position.y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace fd::test
