// Clips made real: key frames sampled at times (STEP, LINEAR, CUBICSPLINE), cross-fade weights, layers
// kept to a joint's subtree, and a Model posing its joints (child objects) only when its clips move.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/media/ClipAnimation.h"
#include "engine/media/Model.h"
#include "engine/media/ModelLibrary.h"
#include "engine/media/ModelLoader.h"
#include "engine/media/StateAnimator.h"
#include "support/Glb.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

const ModelData& Rig() {
    static const ModelLoad load = LoadModelFile(ModelFixtureDir() / "Rig.glb");
    if (!load) throw std::runtime_error(load.Error());
    return *load.Value();
}

const ModelChannel& Channel(const char* clip, const char* node) {
    const ModelData& m = Rig();
    for (const ModelChannel& c : m.animations[static_cast<std::size_t>(m.FindAnimation(clip))].channels)
        if (c.node == m.FindNode(node)) return c;
    throw std::runtime_error(std::string(clip) + " does not animate " + node);
}

/// The angle (degrees, signed) of a rotation about `axis`.
float AngleAbout(glm::quat q, int axis) {
    return glm::degrees(2.0f * std::atan2(q[axis], q.w));
}
float AngleAbout(glm::vec4 v, int axis) {
    return AngleAbout(glm::quat(v.w, v.x, v.y, v.z), axis);
}

struct KeyCase {
    const char* name;
    const char* clip;
    const char* node;
    float time;
    int axis;  // -1: the translation's y
    float expected;
};

// The rig's clips (tests/tools/model_fixtures.py): Walk swings the left leg +30 -> -30 -> +30 degrees
// about X over 0, 0.5, 1 s and bobs the hips 1.00 -> 1.04 -> 1.00 m every 0.25 s; Idle turns the head
// by steps to 20 degrees about Y at 0.5 s (mirrored: -20 in the engine's axes); Wave raises the right
// arm about Z with zero tangents over 1 s (mirrored: 0 -> +120).
const KeyCase cKeys[] = {
    {"LinearAtAKey", "Walk", "UpperLeg.L", 0.0f, 0, 30.0f},
    {"LinearHalfWay", "Walk", "UpperLeg.L", 0.25f, 0, 0.0f},
    {"LinearAtTheMiddleKey", "Walk", "UpperLeg.L", 0.5f, 0, -30.0f},
    {"LinearTranslation", "Walk", "Hips", 0.125f, -1, 1.02f},
    {"StepHoldsTheKeyBefore", "Idle", "Head", 0.49f, 1, 0.0f},
    {"StepTakesTheNextKeyOnItsTime", "Idle", "Head", 0.5f, 1, -20.0f},
    {"BeforeTheFirstKey", "Walk", "UpperLeg.L", -1.0f, 0, 30.0f},
    {"AfterTheLastKey", "Wave", "UpperArm.R", 5.0f, 2, 120.0f},
    // Hermite weights with flat tangents: 3s^2 - 2s^3 = 0.15625 at s = 0.25, on the quaternion's parts.
    {"CubicSplineWithFlatTangentsEasesIn", "Wave", "UpperArm.R", 0.25f, 2, 16.70f},
    {"CubicSplineHalfWay", "Wave", "UpperArm.R", 0.5f, 2, 60.0f},
};

class KeyFrames : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyFrames, SampleToTheirValueAtATime) {
    const KeyCase& k = GetParam();
    const glm::vec4 v = SampleChannel(Channel(k.clip, k.node), k.time);
    const float got = k.axis < 0 ? v.y : AngleAbout(v, k.axis);
    EXPECT_NEAR(got, k.expected, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyFrames, testing::ValuesIn(cKeys),
                         [](const testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

TEST(ClipTime, WrapsALoopingClipAndHoldsAOnceClipAtItsEnd) {
    const ModelData& m = Rig();
    const ModelAnimation& walk = m.animations[static_cast<std::size_t>(m.FindAnimation("Walk"))];
    const ModelAnimation& sit = m.animations[static_cast<std::size_t>(m.FindAnimation("Sit"))];
    EXPECT_NEAR(ClipTime(walk, 2.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(ClipTime(sit, 2.25f), 0.5f, 1e-5f);
}

// ---- the Model on an object, with its animation components

struct Character : WorldFixture {
    explicit Character(bool withStates = false) {
        world.AddSystem<ModelLibrary>().SetFolder(ModelFixtureDir());
        SceneObject& o = world.CreateObject("Player");
        o.SetActive(false);
        clips = &o.AddComponent<ClipAnimation>();
        clips->clips = {{"Idle"}, {"Walk"}, {"Carry"}, {"Sit"}, {"Wave"}, {"Run"}};
        clips->clip = {"Idle"};
        if (withStates) {
            clips->SetEnabled(false);
            states = &o.AddComponent<StateAnimator>();
            states->defaultState = "Idle";
        }
        model = &o.AddComponent<Model>();
        model->file = {"Rig"};
        player = &o;
    }
    void Activate() { player->SetActive(true); }
    float Angle(const char* joint, int axis = 0) {
        return AngleAbout(player->GetTransform().Find(joint)->LocalRotation(), axis);
    }
    SceneObject* player = nullptr;
    ClipAnimation* clips = nullptr;
    StateAnimator* states = nullptr;
    Model* model = nullptr;
};

TEST(Model, MakesTheFilesNodesChildObjectsAndPosesThemFromItsClips) {
    Character f;
    f.Activate();
    ASSERT_TRUE(f.model->Data());
    Transform* leg = f.player->GetTransform().Find("Hips/UpperLeg.L");
    ASSERT_NE(leg, nullptr) << "a joint is a child object, found by its path";
    EXPECT_EQ(leg, f.model->Joint("UpperLeg.L"));
    EXPECT_NE(f.player->GetTransform().Find("Body"), nullptr) << "the mesh's node too";
    f.clips->Play("Walk");
    f.StepSeconds(0.5);
    EXPECT_NEAR(f.Angle("Hips/UpperLeg.L"), -30.0f, 1.5f);
    EXPECT_NEAR(f.Angle("Hips/UpperLeg.R"), 30.0f, 1.5f);
    // World pose too: the foot hangs below the hip and moves with the object.
    f.player->GetTransform().SetPosition({5, 0, 0});
    f.Step();
    EXPECT_NEAR(f.player->GetTransform().Find("Hips")->Position().x, 5.0f, 1e-4f);
}

TEST(Model, CrossFadesWeighBothClipsOverTheFade) {
    Character f;
    f.Activate();
    f.clips->CrossFade("Walk", 0.5f);
    f.StepSeconds(0.25);
    EXPECT_NEAR(f.clips->State("Walk")->weight, 0.5f, 0.02f);
    EXPECT_NEAR(f.clips->State("Idle")->weight, 0.5f, 0.02f);
    std::vector<AnimationBlend> blends;
    f.clips->Blend(blends);
    EXPECT_EQ(blends.size(), 2u);
    // Walk at 0.25 s has the leg at 0 degrees; the rest pose (idle does not move legs) is 0 too, so
    // look at the arms: walk's left arm is at 0 at 0.25 s as well. The hips' bob shows the blend:
    // walk at 0.25 s lifts them to 1.04, half of which over the rest pose's 1.00.
    EXPECT_NEAR(f.player->GetTransform().Find("Hips")->LocalPosition().y, 1.02f, 0.004f);
    f.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(f.clips->State("Walk")->weight, 1.0f);
    EXPECT_FLOAT_EQ(f.clips->State("Idle")->weight, 0.0f);
    blends.clear();
    f.clips->Blend(blends);
    ASSERT_EQ(blends.size(), 1u) << "a clip faded out no longer weighs";
    EXPECT_EQ(blends[0].clip, "Walk");
}

TEST(Model, ALayerKeptToAJointsSubtreeMovesOnlyThoseJoints) {
    Character f;
    f.clips->masks = {{1, "UpperLeg.L"}};
    f.Activate();
    f.clips->Play("Walk");
    f.clips->SetLayer("Sit", 1);
    f.clips->Play("Sit");
    f.StepSeconds(0.5);  // walk at 0.5 s: left leg -30, right +30; sit at its end: both legs -90
    EXPECT_NEAR(f.Angle("Hips/UpperLeg.L"), -90.0f, 1.5f) << "inside the mask: the sitting layer";
    EXPECT_NEAR(f.Angle("Hips/UpperLeg.R"), 30.0f, 1.5f) << "outside it: the walk below";
    EXPECT_NEAR(f.player->GetTransform().Find("Hips")->LocalPosition().y, 1.0f, 0.01f)
        << "the sitting hips drop is outside the mask";
}

TEST(Model, ALayerOverTheWalkShowsOnlyWhatItAnimates) {
    Character f;
    f.Activate();
    f.clips->Play("Walk");
    f.clips->SetLayer("Carry", 1);
    f.clips->CrossFade("Carry", 0.2f);
    f.StepSeconds(0.5);
    EXPECT_NEAR(f.Angle("Hips/Spine/Chest/UpperArm.L"), -70.0f, 1.5f) << "the arms carry";
    EXPECT_NEAR(f.Angle("Hips/UpperLeg.L"), -30.0f, 1.5f) << "the legs walk on";
}

TEST(Model, StateAnimatorCrossFadesStatesFollowsTransitionsAndLayers) {
    Character f(true);
    f.states->fade = 0.2f;
    f.states->transitions = {{"Idle", "Walk", "walk", true, 0.0f}, {"Walk", "Idle", "walk", false, 0.0f}};
    f.states->layers = {{"Carry", "TrayPick", "Chest"}};
    f.Activate();
    f.Step();
    EXPECT_EQ(f.states->CurrentState(), "Idle");
    f.states->SetBool("walk", true);
    f.Step();
    EXPECT_EQ(f.states->CurrentState(), "Walk") << "the bool moved it along its transition";
    f.StepSeconds(0.1);
    std::vector<AnimationBlend> blends;
    f.states->Blend(blends);
    ASSERT_EQ(blends.size(), 2u) << "half-way through the fade both states weigh";
    EXPECT_NEAR(blends[0].weight + blends[1].weight, 1.0f, 1e-5f);
    f.states->SetBool("TrayPick", true);
    f.StepSeconds(0.5);
    EXPECT_NEAR(f.Angle("Hips/Spine/Chest/UpperArm.R"), -70.0f, 1.5f) << "the carrying layer shows";
    const float walkTime = f.states->StateTime();
    EXPECT_NEAR(f.Angle("Hips/UpperLeg.L"),
                AngleAbout(SampleChannel(Channel("Walk", "UpperLeg.L"), std::fmod(walkTime, 1.0f)), 0), 1.5f);
    f.states->SetBool("walk", false);
    f.StepSeconds(0.5);
    EXPECT_EQ(f.states->CurrentState(), "Idle");
    f.states->Play("Sit");
    f.StepSeconds(1.0);
    EXPECT_NEAR(f.Angle("Hips/UpperLeg.L"), -90.0f, 1.5f)
        << "a state played by name is the clip of that name";
}

TEST(Model, SamplesOnlyWhenItsClipsMove) {
    Character f;
    f.Activate();
    f.clips->Play("Walk");
    f.Step(3);
    const std::uint64_t moving = f.model->Samples();
    EXPECT_GE(moving, 3u);
    f.world.SetTimeScale(0.0f);
    f.Step(5);
    EXPECT_EQ(f.model->Samples(), moving) << "a paused game samples nothing";
    f.world.SetTimeScale(1.0f);
    f.clips->SetEnabled(false);
    const float held = f.Angle("Hips/UpperLeg.L");
    f.Step(5);
    EXPECT_EQ(f.model->Samples(), moving) << "a switched-off animation holds its pose";
    EXPECT_FLOAT_EQ(f.Angle("Hips/UpperLeg.L"), held);
    f.clips->SetEnabled(true);
    f.player->SetActive(false);
    f.Step(5);
    EXPECT_EQ(f.model->Samples(), moving) << "an object that is off samples nothing";
}

TEST(Model, AMissingFileOrClipIsLoggedAndTheRestGoesOn) {
    Character f;
    f.model->file = {"Nobody"};
    f.Activate();
    EXPECT_FALSE(f.model->Data());
    EXPECT_TRUE(f.world.GetLog().Contains("Player Model 'Nobody': "))
        << f.world.GetLog().CountLevel(LogLevel::Error);
    EXPECT_TRUE(f.world.GetLog().Contains("Nobody.glb: there is no such model"));
    f.Step();

    Character g;
    g.Activate();
    g.clips->Play("Run");
    g.Step(3);
    EXPECT_EQ(g.world.GetLog().CountLevel(LogLevel::Warning), 1) << "told once, not every frame";
    EXPECT_TRUE(g.world.GetLog().Contains("Player Model 'Rig' has no clip 'Run'"));
}

TEST(ModelLibrary, ReadsAFileOnceForEveryObjectAndRefusesNamesOutsideItsFolder) {
    WorldFixture f;
    ModelLibrary& library = f.world.AddSystem<ModelLibrary>();
    library.SetFolder(ModelFixtureDir());
    const ModelLoad& a = library.Get(f.world, "Rig");
    const ModelLoad& b = library.Get(f.world, "Rig");
    ASSERT_TRUE(a.Ok());
    EXPECT_EQ(a.Value(), b.Value()) << "one copy, shared";
    EXPECT_EQ(library.Count(), 1u);
    for (const char* name : {"../models/Rig", "/etc/passwd", ".hidden", ""})
        EXPECT_NE(library.Get(f.world, name).Error().find("is not a model name"), std::string::npos) << name;
}

}  // namespace
}  // namespace fd::test
