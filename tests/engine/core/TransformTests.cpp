// Transform conventions: left-handed, Y up, +Z forward; Euler Z, then X, then Y; degrees.
#include <gtest/gtest.h>

#include <functional>

#include "support/Recorder.h"

namespace fd::test {
namespace {

// Poses are set through Transform's setters and read back as positions, directions or matrices,
// then compared with values worked out by hand. The two angle tests call EulerToQuat and
// QuatToEuler directly and need no world; the others build their objects in a WorldFixture of
// their own. The last test differs in kind: it reads a matrix, changes something in the chain and
// reads again, so a stale result shows up as a mismatch.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, YawTurnsForwardTowardsRightAndPitchTurnsItDown) {
    ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    // Roll is pinned too: a positive Z angle lifts the right axis (1,0,0) to up (0,1,0).
    ExpectNear(EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
    // The result is compared number by number, so the angles are written the way QuatToEuler
    // returns them: 350 rather than the equal turn -10. X stays away from 90 and 270, where Y and
    // Z turn about the same line and the split between them is lost.
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 350}, {300, 120, 15}};
    for (const auto& e : cases) ExpectNear(QuatToEuler(EulerToQuat(e)), e, 1e-2f);
}

TEST(Transform, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    WorldFixture f;
    SceneObject& parent = f.world.CreateObject("P");
    SceneObject& child = f.world.CreateObject("C", &parent.GetTransform());
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    // The parent's yaw of 90 turns the local offset (0,0,2) into (2,0,0); added to the parent's
    // (10,0,0) that gives (12,0,0).
    child.GetTransform().SetLocalPosition({0, 0, 2});
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    // With no second argument SetParent keeps the world pose, so the local position must change
    // from (0,0,2) to (12,0,0).
    child.GetTransform().SetParent(nullptr);
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    EXPECT_EQ(f.world.Roots().size(), 2u);
}

TEST(Transform, TranslateInOwnSpaceRotateAroundAndLookAt) {
    WorldFixture f;
    Transform& t = f.world.CreateObject("T").GetTransform();
    t.SetEulerAngles({0, 90, 0});
    // The default space is the object's own: after a yaw of 90 its +Z is the world's +X. The same
    // vector passed with Space::World below moves it along the world's Z instead.
    t.Translate({0, 0, 1});
    ExpectNear(t.Position(), {1, 0, 0});
    t.Translate({0, 0, 1}, Space::World);
    ExpectNear(t.Position(), {1, 0, 1});
    t.SetPosition({1, 0, 0});
    // A quarter turn about Y takes +Z to +X and so +X to -Z, which carries (1,0,0) to (0,0,-1).
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.Position(), {0, 0, -1});
    t.LookAt(glm::vec3(0, 0, 5));
    ExpectNear(t.Forward(), {0, 0, 1});
    // Forward alone would accept any roll about the line of sight; the up vector rules that out.
    EXPECT_NEAR(t.Up().y, 1.0f, 1e-4f);
}

TEST(Transform, LocalToWorldMatrixMatchesTransformPoint) {
    WorldFixture f;
    SceneObject& parent = f.world.CreateObject("P");
    SceneObject& child = f.world.CreateObject("C", &parent.GetTransform());
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetEulerAngles({0, 180, 0});
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The w of 1 lets the matrix's translation apply, so this is the child's origin in the world.
    const glm::vec3 viaMatrix = glm::vec3(child.GetTransform().LocalToWorldMatrix() * glm::vec4(0, 0, 0, 1));
    ExpectNear(viaMatrix, child.GetTransform().Position());
    // Scale 2 makes the offset (2,0,0) and the half turn makes it (-2,0,0). The check above only
    // shows that two routes agree; this one shows they agree on the right value.
    ExpectNear(child.GetTransform().Position(), {-2, 0, 0});
}

TEST(Transform, AKeptWorldMatrixFollowsEveryChangeAboveOrAtItsTransform) {
    // The world matrix is kept between changes: after each kind of change, read once before it, it
    // must equal the parent chain's product worked out by hand.
    struct Change {
        const char* what;
        std::function<void(Transform& grand, Transform& parent, Transform& child, Transform& other)> apply;
    };
    const Change changes[] = {
        {"grandparent moved",
         [](Transform& g, Transform&, Transform&, Transform&) {
             g.SetLocalPosition({5, 0, 0});
         }},
        {"grandparent turned",
         [](Transform& g, Transform&, Transform&, Transform&) {
             g.SetLocalEulerAngles({0, 90, 0});
         }},
        {"parent scaled",
         [](Transform&, Transform& p, Transform&, Transform&) {
             p.SetLocalScale({3, 1, 2});
         }},
        {"parent placed in the world",
         [](Transform&, Transform& p, Transform&, Transform&) {
             p.SetPosition({0, 4, 0});
         }},
        {"child turned in the world",
         [](Transform&, Transform&, Transform& c, Transform&) {
             // glm's quaternion from a vec3 takes radians, unlike the degrees used by the Euler
             // setters here.
             c.SetRotation(glm::quat(glm::vec3(0.3f, 0.2f, 0.1f)));
         }},
        {"child rotated",
         [](Transform&, Transform&, Transform& c, Transform&) {
             c.Rotate({0, 45, 0});
         }},
        {"parent moved under another, pose kept",
         [](Transform&, Transform& p, Transform&, Transform& o) { p.SetParent(&o); }},
        {"parent moved under another, pose not kept",
         [](Transform&, Transform& p, Transform&, Transform& o) { p.SetParent(&o, false); }},
        {"parent made a root",
         [](Transform&, Transform& p, Transform&, Transform&) { p.SetParent(nullptr); }},
    };
    // A new world for each change keeps one change from hiding or altering the effect of the next.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        WorldFixture f;
        Transform& grand = f.world.CreateObject("G").GetTransform();
        Transform& parent = f.world.CreateObject("P", &grand).GetTransform();
        Transform& child = f.world.CreateObject("C", &parent).GetTransform();
        Transform& other = f.world.CreateObject("O").GetTransform();
        grand.SetLocalPosition({1, 2, 3});
        parent.SetLocalEulerAngles({10, 20, 30});
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({0, 1, -1});
        other.SetLocalPosition({-4, 0, 7});
        // The uneven scale and the offset make the new parent's matrix differ from the
        // grandparent's, so a matrix still built from the old chain cannot pass.
        other.SetLocalScale({1, 0.5f, 1});
        (void)child.LocalToWorldMatrix();  // kept from here
        change.apply(grand, parent, child, other);
        // Local matrices are read after the change and multiplied from the left going up, giving
        // grand * parent * child for an unchanged chain. This follows whatever parent the change
        // left, so the same check serves kept and unkept poses.
        glm::mat4 expected = child.LocalMatrix();
        for (const Transform* t = child.Parent(); t; t = t->Parent()) expected = t->LocalMatrix() * expected;
        const glm::mat4 got = child.LocalToWorldMatrix();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(got[col][row], expected[col][row], 1e-5f);
    }
}

}  // namespace
}  // namespace fd::test
