// LineCast: the nearest solid surface on a segment, triggers ignored.
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

namespace fd::test {
namespace {

using LineCasts = PhysicsTestWorld;

TEST_F(LineCasts, ReturnsTheNearestHitWithPointNormalAndFraction) {
    BodyId far = StaticBox({0, 0, 8}, {1, 1, 1});
    BodyId near = StaticBox({0, 0, 4}, {1, 1, 1});
    auto hit = world.LineCast({0, 0, 0}, {0, 0, 10});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, near);
    EXPECT_NEAR(hit->point.z, 3.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hit->fraction, 0.3f, 1e-4f);
    // From the other side the far box is first.
    auto back = world.LineCast({0, 0, 12}, {0, 0, 0});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->body, far);
    EXPECT_NEAR(back->normal.z, 1.0f, 1e-4f);
}

TEST_F(LineCasts, PassesThroughTriggers) {
    StaticBox({0, 0, 2}, {1, 1, 1}, true);
    BodyId wall = StaticBox({0, 0, 6}, {1, 1, 1});
    auto hit = world.LineCast({0, 0, 0}, {0, 0, 10});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, wall);
}

TEST_F(LineCasts, MissesWhenNothingIsOnTheSegment) {
    StaticBox({0, 0, 6}, {1, 1, 1});
    EXPECT_FALSE(world.LineCast({0, 0, 0}, {0, 0, 4.9f}));
    EXPECT_FALSE(world.LineCast({3, 0, 0}, {3, 0, 10}));
    EXPECT_FALSE(world.LineCast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(LineCasts, HitsLevelTriangleMeshesFromEitherSide) {
    BodyDesc d;
    // A 10 x 10 m square of two triangles at y = 0, wound clockwise from above in one and not the other.
    d.shape = ShapeDesc::Mesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 3, 2});
    BodyId ground = Make(d);
    for (glm::vec3 at : {glm::vec3(2, 0, -1), glm::vec3(-2, 0, 1)}) {
        auto down = world.LineCast(at + glm::vec3(0, 5, 0), at - glm::vec3(0, 5, 0));
        ASSERT_TRUE(down);
        EXPECT_EQ(down->body, ground);
        EXPECT_NEAR(down->point.y, 0.0f, 1e-4f);
        EXPECT_NEAR(down->normal.y, 1.0f, 1e-4f);
        auto up = world.LineCast(at - glm::vec3(0, 5, 0), at + glm::vec3(0, 5, 0));
        ASSERT_TRUE(up);
        EXPECT_NEAR(up->normal.y, -1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace fd::test
