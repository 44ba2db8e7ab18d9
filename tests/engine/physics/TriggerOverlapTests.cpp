// Trigger overlap is the shapes' real overlap: checked against the geometry for many placements of a
// sphere and of a capsule around a rotated trigger box.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <random>

#include "PhysicsTestWorld.h"

namespace fd::test {
namespace {

/// Distance from `p` to an oriented box (0 inside).
float DistanceToBox(glm::vec3 p, glm::vec3 centre, glm::quat rotation, glm::vec3 half) {
    const glm::vec3 local = glm::inverse(rotation) * (p - centre);
    const glm::vec3 outside = glm::max(glm::abs(local) - half, glm::vec3(0.0f));
    return glm::length(outside);
}

/// Closest distance from a vertical segment (a capsule's core) to the box, by dense sampling.
float SegmentToBox(glm::vec3 bottom, float length, glm::vec3 centre, glm::quat rotation, glm::vec3 half) {
    float best = 1e9f;
    for (int i = 0; i <= 200; ++i)
        best = std::min(best,
                        DistanceToBox(bottom + glm::vec3(0, length * i / 200.0f, 0), centre, rotation, half));
    return best;
}

struct Probe {
    const char* name;
    ShapeDesc shape;
    float radius;
    float coreLength;  // 0 for a sphere
};

class TriggerOverlapMatchesGeometry : public PhysicsTestWorld, public ::testing::WithParamInterface<Probe> {};

TEST_P(TriggerOverlapMatchesGeometry, ForRandomPlacementsAroundARotatedBox) {
    const Probe& probe = GetParam();
    const glm::vec3 centre{0.0f, 1.0f, 0.0f};
    const glm::vec3 half{1.0f, 0.5f, 1.5f};
    const glm::quat rotation =
        glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f)));
    BodyDesc box;
    box.shape = ShapeDesc::Box(half);
    box.position = centre;
    box.rotation = rotation;
    box.trigger = true;
    const BodyId trigger = Make(box);
    BodyDesc moverDesc;
    moverDesc.shape = probe.shape;
    moverDesc.kind = BodyKind::Kinematic;
    moverDesc.mover = true;
    moverDesc.position = {10.0f, 0.0f, 0.0f};
    const BodyId mover = Make(moverDesc);

    std::mt19937 random(20261223);
    std::uniform_real_distribution<float> coordinate(-2.5f, 2.5f);
    int checked = 0;
    int overlapping = 0;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 at = centre + glm::vec3(coordinate(random), coordinate(random), coordinate(random));
        const float gap = probe.coreLength > 0.0f ? SegmentToBox(at - glm::vec3(0, probe.coreLength / 2, 0),
                                                                 probe.coreLength, centre, rotation, half)
                                                  : DistanceToBox(at, centre, rotation, half);
        // Bullet rounds a box's corners by its 4 cm margin: placements that close to the surface can go
        // either way, so only clear cases are judged.
        if (std::abs(gap - probe.radius) < 0.06f) continue;
        const bool expected = gap < probe.radius;
        // Far away first, so every placement starts a fresh overlap.
        world.SetPose(mover, Pose{{30.0f, 0.0f, 0.0f}, {}});
        world.Step(cStep);
        world.SetPose(mover, Pose{at, {}});
        bool entered = false;
        for (const PhysicsEvent& e : world.Step(cStep))
            entered =
                entered || (e.kind == PhysicsEventKind::Trigger && e.phase == PhysicsEventPhase::Enter &&
                            ((e.a == trigger && e.b == mover) || (e.a == mover && e.b == trigger)));
        EXPECT_EQ(entered, expected) << probe.name << " at (" << at.x << ", " << at.y << ", " << at.z
                                     << "), gap " << gap;
        ++checked;
        overlapping += expected;
    }
    EXPECT_GT(checked, 300);
    EXPECT_GT(overlapping, 40) << "the placements must cover both answers";
    EXPECT_LT(overlapping, checked - 40);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerOverlapMatchesGeometry,
                         ::testing::Values(Probe{"Sphere", ShapeDesc::Sphere(0.5f), 0.5f, 0.0f},
                                           Probe{"Capsule", ShapeDesc::Capsule(0.4f, 1.8f), 0.4f, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace fd::test
