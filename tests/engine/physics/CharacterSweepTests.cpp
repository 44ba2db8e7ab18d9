// MoveCharacter: flags, walls, ceilings, steps, slopes, fast moves and standing still, with an upright
// capsule 1.8 m tall and 0.4 m in radius whose origin is at its feet.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/trigonometric.hpp>

#include "PhysicsTestWorld.h"

namespace fd::test {
namespace {

// Handed to MoveCharacter as the gap to keep from surfaces, in metres; the position checks below
// allow for it.
constexpr float cSkin = 0.01f;
// In degrees. It lies between the 35 and 60 degree ramps of the slope table, as the step offset
// lies between the 0.3 and 0.6 m ledges, so changing either can turn an expected climb into a
// block.
constexpr float cSlopeLimit = 45.0f;
constexpr float cStepOffset = 0.4f;
constexpr float cRadius = 0.4f;

// Place must come before Walk, since it sets the `walker` that Walk moves. `flags` gains one entry
// per successful move and is not cleared between walks.
class CharacterMoves : public PhysicsTestWorld {
public:
    BodyId walker;
    std::vector<CollisionFlags> flags;

    void SetUp() override { Floor(); }

    void Place(glm::vec3 feet) { walker = Character(feet, cRadius); }

    /// Moves `frames` times by `delta` (plus a small push down, as gravity would) and keeps each flag set.
    void Walk(glm::vec3 delta, int frames, float stepOffset = cStepOffset, float slopeLimit = cSlopeLimit) {
        // The world is not stepped here: `delta` is metres per call, not a velocity, and the
        // capsule moves by MoveCharacter alone. A failed ASSERT_TRUE leaves this helper but not
        // the test that called it.
        for (int i = 0; i < frames; ++i) {
            auto r = world.MoveCharacter(walker, delta, stepOffset, slopeLimit, cSkin);
            ASSERT_TRUE(r);
            flags.push_back(r->flags);
        }
    }
    glm::vec3 Feet() const { return world.GetPose(walker)->position; }
    // False when no move has been recorded, so it can be asked before any Walk.
    bool Last(CollisionFlags f) const { return !flags.empty() && HasFlag(flags.back(), f); }

    /// A ramp rising along +X from x = `start` at `degrees`, as a level triangle mesh, 4 m wide.
    void Ramp(float start, float degrees, float length = 6.0f) {
        // `length` is measured along the ground, not along the slope: 6 m at 20 degrees rises 6 *
        // 0.364 = 2.2 m.
        float rise = length * std::tan(glm::radians(degrees));
        BodyDesc d;
        d.shape = ShapeDesc::Mesh(
            {{start, 0, -2}, {start + length, rise, -2}, {start + length, rise, 2}, {start, 0, 2}},
            {0, 1, 2, 0, 2, 3});
        Make(d);
    }
};

// `build` adds the row's obstacles once the fixture's floor is there. `start` comes last with a
// default, so rows that begin at the origin can leave it out.
struct FlagCase {
    const char* name;
    std::function<void(CharacterMoves&)> build;
    glm::vec3 delta;
    CollisionFlags expected;
    glm::vec3 start{0.0f};
};

class CharacterFlags : public CharacterMoves, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(CharacterFlags, LastMoveReportsWhereItWasStopped) {
    const FlagCase& c = GetParam();
    c.build(*this);
    Place(c.start);
    Walk(c.delta, 40);
    // The whole flag set is compared, so a flag too many fails as well as one missing.
    EXPECT_EQ(static_cast<int>(flags.back()), static_cast<int>(c.expected)) << c.name;
}

// The 40 moves of 0.05 m add up to 2 m. That is enough to reach the wall and the ceiling, while
// the falling row only gets from y = 10 to 8 and never meets the floor.
INSTANTIATE_TEST_SUITE_P(
    Table, CharacterFlags,
    ::testing::Values(
        FlagCase{"WalkOnFloor", [](CharacterMoves&) {}, {0.05f, -0.02f, 0.0f}, CollisionFlags::Below},
        FlagCase{"IntoWall",
                 [](CharacterMoves& w) {
                     w.StaticBox({2, 1.5f, 0}, {0.1f, 1.5f, 3});
                 },
                 {0.05f, -0.02f, 0.0f},
                 CollisionFlags::Below | CollisionFlags::Sides},
        FlagCase{"JumpUnderLowCeiling",
                 [](CharacterMoves& w) {
                     // The underside is at 2.5 - 0.2 = 2.3 m, which leaves 0.5 m above the
                     // capsule's head.
                     w.StaticBox({0, 2.5f, 0}, {3, 0.2f, 3});
                 },
                 {0.0f, 0.05f, 0.0f},
                 CollisionFlags::Above},
        FlagCase{"JumpInOpenAir", [](CharacterMoves&) {}, {0.0f, 0.05f, 0.0f}, CollisionFlags::None},
        FlagCase{"FallingInOpenAir",
                 [](CharacterMoves&) {},
                 {0.0f, -0.05f, 0.0f},
                 CollisionFlags::None,
                 {0, 10, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CharacterMoves, StopsAtAWallKeepingItsSkinAndSlidesAlongIt) {
    StaticBox({2, 1.5f, 0}, {0.1f, 1.5f, 10});
    Place({0, 0, 0});
    Walk({0.05f, -0.02f, 0.05f}, 80);
    // The wall face is at x = 1.9; the capsule keeps its radius and about a skin away.
    EXPECT_NEAR(Feet().x, 1.9f - cRadius - cSkin, 0.01f);
    // Unhindered, 80 moves of 0.05 m would give z = 4; the wall reaches to z = 10, so the slide
    // does not run off its end.
    EXPECT_GT(Feet().z, 3.5f) << "the blocked part of the move should have become a slide along the wall";
    EXPECT_TRUE(Last(CollisionFlags::Sides));
}

TEST_F(CharacterMoves, StandingStillOnFlatFloorIsGroundedEveryFrameAndDoesNotSink) {
    Place({0, 0, 0});
    // The fall from rest in one 60 Hz frame, about 2.7 mm. This is less than the skin, so the
    // floor has to be reported even for a push that small.
    const float gravityStep = -9.81f * (1.0f / 60.0f) * (1.0f / 60.0f);
    Walk({0, gravityStep, 0}, 300);
    // Checking each frame catches grounding that flickers, which the last flag alone would hide.
    for (std::size_t i = 0; i < flags.size(); ++i) {
        ASSERT_EQ(static_cast<int>(flags[i]), static_cast<int>(CollisionFlags::Below)) << "frame " << i;
    }
    EXPECT_GE(Feet().y, 0.0f);
    EXPECT_LE(Feet().y, cSkin + 1e-3f);
}

TEST_F(CharacterMoves, FallingFastLandsOnTheFloorWithoutSinking) {
    Place({0, 5, 0});
    // Each move is longer than the capsule's radius, and the floor, 5 m down, is met partway
    // through the ninth.
    Walk({0, -0.6f, 0}, 20);
    EXPECT_TRUE(Last(CollisionFlags::Below));
    EXPECT_GE(Feet().y, 0.0f);
    EXPECT_LE(Feet().y, cSkin + 1e-3f);
}

TEST_F(CharacterMoves, PushedOutWhenLeftInsideGeometry) {
    // A block placed up into the capsule's feet: the next move starts by getting out of it.
    Place({0, 0, 0});
    BodyId block = StaticBox({0, -1.0f, 0}, {1, 0.5f, 1});
    // The block's top rises from -0.5 to -0.3 + 0.5 = 0.2 m, which is the height the feet must be
    // pushed up to.
    world.SetPose(block, Pose{{0, -0.3f, 0}, {}});
    Walk({0, -0.01f, 0}, 3);
    EXPECT_NEAR(Feet().y, 0.2f, 0.02f);
    EXPECT_TRUE(Last(CollisionFlags::Below));
}

struct StepCase {
    float height;
    bool climbs;
};

class CharacterSteps : public CharacterMoves, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CharacterSteps, WalksUpLedgesNoHigherThanTheStepOffset) {
    const StepCase& c = GetParam();
    // The ledge stands on the floor with its near face at x = 6 - 4 = 2.
    StaticBox({6, c.height * 0.5f, 0}, {4, c.height * 0.5f, 3});
    Place({0, 0, 0});
    Walk({0.05f, -0.02f, 0.0f}, 100);
    if (c.climbs) {
        EXPECT_NEAR(Feet().y, c.height, 0.02f);
        EXPECT_GT(Feet().x, 2.5f);
        EXPECT_TRUE(Last(CollisionFlags::Below));
    } else {
        EXPECT_LT(Feet().y, 0.05f);
        // The blocked capsule stops at 2.0 - 0.4 - 0.01 = 1.59, although its 100 moves ask for 5
        // m.
        EXPECT_NEAR(Feet().x, 2.0f - cRadius - cSkin, 0.02f);
        EXPECT_TRUE(Last(CollisionFlags::Sides));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CharacterSteps,
                         ::testing::Values(StepCase{0.3f, true}, StepCase{0.6f, false}), [](const auto& p) {
                             // The names depend on `climbs` alone, so a further row needs a
                             // different naming rule: test names in a suite must be unique.
                             return p.param.climbs ? "Step30cmClimbed" : "Step60cmBlocked";
                         });

TEST_F(CharacterMoves, WithoutStepOffsetEvenALowLedgeIsAWall) {
    // As high as the 0.3 m ledge that is climbed above; the difference is the step offset of 0
    // given to Walk.
    StaticBox({3, 0.15f, 0}, {1, 0.15f, 3});
    Place({0, 0, 0});
    Walk({0.05f, -0.02f, 0.0f}, 100, 0.0f);
    EXPECT_LT(Feet().y, 0.05f);
    EXPECT_TRUE(Last(CollisionFlags::Sides));
}

struct SlopeCase {
    float degrees;
    bool climbs;
};

class CharacterSlopes : public CharacterMoves, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(CharacterSlopes, ClimbsSlopesWithinTheLimitOnly) {
    const SlopeCase& c = GetParam();
    Ramp(1.0f, c.degrees);
    Place({0, 0, 0});
    // Walk keeps its usual step offset here, so stepping up must not carry the capsule up a steep
    // ramp bit by bit.
    Walk({0.05f, -0.05f, 0.0f}, 100);
    if (c.climbs) {
        // 5 m of walking, about 4 m of it on the ramp.
        EXPECT_GT(Feet().y, 3.5f * std::tan(glm::radians(c.degrees)));
        EXPECT_TRUE(Last(CollisionFlags::Below));
        // A slope within the limit counts as ground, not as a wall, even while walking up it.
        EXPECT_FALSE(Last(CollisionFlags::Sides));
    } else {
        EXPECT_LT(Feet().y, 0.05f);
        EXPECT_LT(Feet().x, 1.0f);
        EXPECT_TRUE(Last(CollisionFlags::Sides));
    }
}

// The cast drops fractions, so two angles within the same whole degree would get the same test
// name.
INSTANTIATE_TEST_SUITE_P(Table, CharacterSlopes,
                         ::testing::Values(SlopeCase{20.0f, true}, SlopeCase{35.0f, true},
                                           SlopeCase{60.0f, false}, SlopeCase{75.0f, false}),
                         [](const auto& p) { return "Ramp" + std::to_string(int(p.param.degrees)) + "deg"; });

class FastMoves : public CharacterMoves, public ::testing::WithParamInterface<float> {};

TEST_P(FastMoves, DoNotPassThroughAThinWall) {
    const float speed = GetParam();
    StaticBox({3, 1.5f, 0}, {0.1f, 1.5f, 3});
    Place({0, 0, 0});
    // One move is 15 / 60 = 0.25 m or 40 / 60 = 0.67 m, both more than the wall's 0.2 m thickness.
    Walk({speed / 60.0f, -0.02f, 0.0f}, 60);
    EXPECT_LT(Feet().x, 2.9f - cRadius + 1e-3f);
    EXPECT_TRUE(Last(CollisionFlags::Sides));
}

INSTANTIATE_TEST_SUITE_P(Table, FastMoves, ::testing::Values(15.0f, 40.0f),
                         [](const auto& p) { return std::to_string(int(p.param)) + "mps"; });

TEST_F(CharacterMoves, DynamicBodiesAndTriggersDoNotBlock) {
    StaticBox({2, 1, 0}, {0.5f, 1, 2}, true);
    BodyDesc crate;
    crate.shape = ShapeDesc::Box({0.3f, 0.3f, 0.3f});
    crate.kind = BodyKind::Dynamic;
    crate.position = {4, 0.3f, 0};
    Make(crate);
    Place({0, 0, 0});
    Walk({0.05f, -0.02f, 0.0f}, 120);
    // 120 * 0.05 = 6 m, the full distance, past the trigger at 1.5 to 2.5 and the crate at 3.7 to
    // 4.3. The 1 mm tolerance leaves no room for either to slow the walk.
    EXPECT_NEAR(Feet().x, 6.0f, 1e-3f);
}

TEST_F(CharacterMoves, RefusesBodiesThatAreNotCapsulesOrAreDynamic) {
    BodyId box = StaticBox({5, 1, 5}, {1, 1, 1});
    EXPECT_FALSE(world.MoveCharacter(box, {1, 0, 0}, 0.3f, 45, 0.01f));
    BodyDesc d;
    d.shape = ShapeDesc::Capsule(0.4f, 1.8f);
    d.kind = BodyKind::Dynamic;
    d.position = {-5, 2, 0};
    // Here the shape is right and the kind is wrong; the box above is the reverse, a static body
    // that is no capsule.
    EXPECT_FALSE(world.MoveCharacter(Make(d), {1, 0, 0}, 0.3f, 45, 0.01f));
    EXPECT_FALSE(world.MoveCharacter(BodyId{}, {1, 0, 0}, 0.3f, 45, 0.01f));
}

}  // namespace
}  // namespace fd::test
