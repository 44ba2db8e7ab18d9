// Transform conventions: left-handed, Y up, +Z forward; Euler Z, then X, then Y; degrees.
#include <gtest/gtest.h>

#include "support/Recorder.h"

namespace fd::test {
namespace {

// Checks transform maths against poses worked out by hand, first the Euler and quaternion
// conversions alone, then transforms that are parented, moved, turned and read as a matrix in a
// world. Results are compared axis by axis within a tolerance, because float trigonometry seldom
// lands on exact zeros and ones.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, YawTurnsForwardTowardsRightAndPitchTurnsItDown) {
    ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
    // Pitch stays within 90 degrees of level (300 is -60) and each angle lies in 0 to 360. Outside
    // that, another triple can name the same rotation and would not come back unchanged.
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 350}, {300, 120, 15}};
    for (const auto& e : cases) ExpectNear(QuatToEuler(EulerToQuat(e)), e, 1e-2f);
}

TEST(Transform, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    WorldFixture f;
    SceneObject& parent = f.world.CreateObject("P");
    SceneObject& child = f.world.CreateObject("C", &parent.GetTransform());
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    child.GetTransform().SetLocalPosition({0, 0, 2});
    // The parent's yaw turns the local (0, 0, 2) into (2, 0, 0), and its position adds 10.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    child.GetTransform().SetParent(nullptr);
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    EXPECT_EQ(f.world.Roots().size(), 2u);
}

TEST(Transform, TranslateInOwnSpaceRotateAroundAndLookAt) {
    WorldFixture f;
    Transform& t = f.world.CreateObject("T").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 1});
    ExpectNear(t.Position(), {1, 0, 0});
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.Position(), {1, 0, 1});
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // A yaw of 90 takes +Z to +X and so +X to -Z.
    ExpectNear(t.Position(), {0, 0, -1});
    t.LookAt(glm::vec3(0, 0, 5));
    ExpectNear(t.Forward(), {0, 0, 1});
    EXPECT_NEAR(t.Up().y, 1.0f, 1e-4f);
}

TEST(Transform, LocalToWorldMatrixMatchesTransformPoint) {
    WorldFixture f;
    SceneObject& parent = f.world.CreateObject("P");
    SceneObject& child = f.world.CreateObject("C", &parent.GetTransform());
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetEulerAngles({0, 180, 0});
    child.GetTransform().SetLocalPosition({1, 0, 0});
    const glm::vec3 viaMatrix = glm::vec3(child.GetTransform().LocalToWorldMatrix() * glm::vec4(0, 0, 0, 1));
    ExpectNear(viaMatrix, child.GetTransform().Position());
    // (1, 0, 0) doubles to (2, 0, 0), and the half turn flips it.
    ExpectNear(child.GetTransform().Position(), {-2, 0, 0});
}

}  // namespace
}  // namespace fd::test
