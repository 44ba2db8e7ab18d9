// Models in the frame's draw list: a primitive per mesh part with its material, and a skinned mesh's
// joint matrices as its joints stand in this frame.
#include <gtest/gtest.h>

#include "engine/media/ClipAnimation.h"
#include "engine/media/Model.h"
#include "engine/media/ModelLibrary.h"
#include "engine/view/FrameView.h"
#include "support/Glb.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

// Builds a world with a clip-driven skinned model and a rigid door, then checks the models and
// joints that BuildFrameView collects from it. Each test makes its own Scene and steps it before
// building a view. A skinned draw names its range in the view's shared joints list by firstJoint
// and jointCount, so a matrix has to be looked up in the same view as its draw.
struct Scene : WorldFixture {
    Scene() {
        world.AddSystem<ModelLibrary>().SetFolder(ModelFixtureDir());
        SceneObject& o = world.CreateObject("Kid");
        o.SetActive(false);
        // Off the origin, so a joint matrix that left out the object's own placement would miss
        // the hip in the first test.
        o.GetTransform().SetPosition({2, 0, 3});
        clips = &o.AddComponent<ClipAnimation>();
        clips->clips = {{"Walk"}};
        clips->clip = {"Walk"};
        o.AddComponent<Model>().file = {"Rig"};
        SceneObject& d = world.CreateObject("Door");
        d.SetActive(false);
        d.AddComponent<Model>().file = {"Door"};
        o.SetActive(true);
        d.SetActive(true);
        kid = &o;
    }
    SceneObject* kid = nullptr;
    ClipAnimation* clips = nullptr;
};

TEST(ModelDraw, ASkinnedModelCarriesItsJointMatricesAsTheJointsStand) {
    Scene f;
    f.Step();
    FrameView view = BuildFrameView(f.world, {640, 360});
    ASSERT_EQ(view.models.size(), 2u + 3u) << "the rig's two primitives, the door's three";
    const ModelDraw& body = view.models[0];
    EXPECT_EQ(body.object, f.kid);
    ASSERT_EQ(body.jointCount, 17u);
    ASSERT_LE(body.firstJoint + body.jointCount, view.joints.size());
    EXPECT_EQ(view.models[1].firstJoint, body.firstJoint) << "both primitives bend with one set of joints";
    EXPECT_NEAR(body.colour.x, 0.9f, 1e-6f) << "the material's base colour";
    EXPECT_EQ(view.models[0].texture, nullptr);
    ASSERT_NE(view.models[1].texture, nullptr) << "the head's texture";

    // A joint's matrix is its world matrix times its inverse bind matrix: a vertex bound at the left
    // hip's rest place lands where that joint now is.
    const auto& data = *body.data;
    // The skin's joints, its inverseBind list and the view's joint range share one order, so this
    // index serves all three. Only joints[] turns it into a node index.
    const int legJoint = 11;  // UpperLeg.L in the skin's joint list
    ASSERT_EQ(data.nodes[static_cast<std::size_t>(data.skins[0].joints[legJoint])].name, "UpperLeg.L");
    const Transform& leg = *f.kid->GetTransform().Find("Hips/UpperLeg.L");
    // Inverting the inverse bind matrix gives the joint's rest placement, and column 3 of that is
    // its position.
    const glm::vec3 restHip = glm::vec3(glm::inverse(data.skins[0].inverseBind[legJoint])[3]);
    const glm::mat4 first = view.joints[body.firstJoint + legJoint];
    EXPECT_NEAR(glm::distance(glm::vec3(first * glm::vec4(restHip, 1.0f)), leg.Position()), 0.0f, 1e-4f);

    f.StepSeconds(0.25);
    const FrameView later = BuildFrameView(f.world, {640, 360});
    // The range start is read again from the new view, because firstJoint only indexes the view it
    // came with.
    const glm::mat4 second = later.joints[later.models[0].firstJoint + legJoint];
    // Column 1 is an axis, not the translation, so merely moving the leg would not pass. For a
    // unit axis, a distance of 0.1 is a turn of nearly 6 degrees.
    EXPECT_GT(glm::distance(glm::vec3(first[1]), glm::vec3(second[1])), 0.1f) << "the walking leg turned";
}

TEST(ModelDraw, ARigidPartIsPlacedByItsNodeAndAModelSwitchedOffIsNotDrawn) {
    Scene f;
    f.Step();
    FrameView view = BuildFrameView(f.world, {640, 360});
    // The door's three draws follow the rig's two, so the last one is a door part.
    const ModelDraw& panel = view.models.back();
    EXPECT_EQ(panel.jointCount, 0u);
    const Transform& hinge = f.world.Find("Door/Frame/Hinge")->GetTransform();
    EXPECT_NEAR(glm::distance(glm::vec3(panel.model[3]), hinge.Position()), 0.0f, 1e-5f)
        << "the panel hangs at the hinge";
    f.kid->GetComponent<Model>()->SetEnabled(false);
    view = BuildFrameView(f.world, {640, 360});
    EXPECT_EQ(view.models.size(), 3u);
}

TEST(ModelDraw, AViewWithoutTheSceneHasNoModelsNorJoints) {
    Scene f;
    f.Step();
    // The same world does give joints by default, so the empty lists below come from switching the
    // scene part off.
    ASSERT_FALSE(BuildFrameView(f.world, {640, 360}).joints.empty());
    const FrameView seen = BuildFrameView(f.world, {640, 360}, nullptr, FrameParts{.scene = false});
    EXPECT_TRUE(seen.models.empty());
    EXPECT_TRUE(seen.joints.empty());
}

}  // namespace
}  // namespace fd::test
