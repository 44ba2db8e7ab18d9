// A walking character steps once a stride, of what it walks on; standing, placed or in the air it is
// silent.
#include <gtest/gtest.h>

#include "CharacterWorld.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "game/characters/Footsteps.h"

namespace fd::test {
namespace {

/// A 40 m floor whose top is at y = 0 (its surface clip given, or none) and a walker on it at the
/// origin with a 1 m stride.
struct Walk {
    CharacterWorld w;
    SceneObject* walker = nullptr;

    explicit Walk(const char* surfaceStep) {
        SceneObject& floor = w.Make("Floor", {0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        if (*surfaceStep) floor.AddComponent<FootstepSurface>().step = {surfaceStep, 0.1f};
        CharacterWorld::Activate(floor);
        walker = &w.Make("Walker", {0, 0.02f, 0});
        walker->AddComponent<CharacterMover>();
        walker->AddComponent<AudioSource>();
        Footsteps& steps = walker->AddComponent<Footsteps>();
        steps.step = {"StepFloor", 0.1f};
        steps.strideLength = 1.0f;
        CharacterWorld::Activate(*walker);
        w.Step(2);
    }
    /// Walks `metres` along +X in steps of 5 cm a frame, with gravity holding the mover down.
    void Go(float metres) {
        for (int i = 0; i < static_cast<int>(metres / 0.05f); ++i) {
            Comp<CharacterMover>(*walker).Move({0.05f, -0.05f, 0});
            w.Step(1);
        }
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : Comp<AudioSource>(*walker).History()) out.push_back(p.clip.name);
        return out;
    }
};

TEST(Footsteps, AStepEachStrideOfTheSurfaceUnderfootElseTheWalkersOwn) {
    struct Case {
        const char* surface;
        const char* heard;
    };
    for (const Case c : {Case{"StepGrass", "StepGrass"}, Case{"", "StepFloor"}}) {
        Walk walk(c.surface);
        walk.Go(4.1f);
        const auto played = walk.Played();
        ASSERT_EQ(played.size(), 4u) << c.surface;
        for (const auto& name : played) EXPECT_EQ(name, c.heard);
    }
}

TEST(Footsteps, StandingBeingPlacedOrMovingInTheAirMakesNoStep) {
    Walk walk("StepGrass");
    walk.w.Step(60);
    EXPECT_TRUE(walk.Played().empty()) << "standing";
    walk.walker->GetTransform().SetPosition({10, 0.02f, 0});
    walk.w.Step(2);
    EXPECT_TRUE(walk.Played().empty()) << "placed 10 m away in one frame";
    walk.walker->GetTransform().SetPosition({10, 5.0f, 0});
    for (int i = 0; i < 40; ++i) {
        walk.walker->GetTransform().Translate({0.05f, 0, 0});  // carried through the air, never grounded
        walk.w.Step(1);
    }
    EXPECT_TRUE(walk.Played().empty()) << "off the ground";
}

}  // namespace
}  // namespace fd::test
