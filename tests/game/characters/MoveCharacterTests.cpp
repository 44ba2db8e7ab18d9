// The keyboard walker: W, S, D, A along the own axes and the "run" bool.
#include <gtest/gtest.h>

#include <vector>

#include "CharacterWorld.h"
#include "engine/media/StateAnimator.h"
#include "game/characters/MoveCharacter.h"

namespace fd::test {
namespace {

// Holds keys down, steps frames and checks where a MoveCharacter ends up and what it does to the
// animator's "run" bool. Walker sets up the object while it is inactive and then activates it;
// Keys changes input that stays in force until changed again, and the next Step lets the mover
// read it. The object is turned by 90 degrees so that movement along its own axes cannot be
// mistaken for movement along the world's. A Walker refers to its world and must not outlive it.
struct Walker {
    explicit Walker(CharacterWorld& w) : world(w) {
        SceneObject& o = w.Make("Walker", {0, 0, 0});
        o.GetTransform().SetEulerAngles({0, 90, 0});  // facing world +X; own right is world -Z
        animator = &o.AddComponent<StateAnimator>();
        mover = &o.AddComponent<MoveCharacter>();
        mover->movementspeed = 3;
        mover->anim = animator;
        CharacterWorld::Activate(o);
        object = &o;
    }
    void Keys(const std::vector<Key>& keys, bool down) {
        for (Key k : keys) world.world.GetInput().SetKey(k, down);
    }
    glm::vec3 Position() const { return object->GetTransform().Position(); }

    CharacterWorld& world;
    SceneObject* object = nullptr;
    StateAnimator* animator = nullptr;
    MoveCharacter* mover = nullptr;
};

struct KeyCase {
    const char* name;
    std::vector<Key> held;
    glm::vec3 expected;  // after one second at 3 m/s
};

TEST(MoveCharacter, HeldKeysMoveAlongTheOwnAxesAndOppositeKeysCancel) {
    // Each axis gets its full speed: W with D reaches (3, 0, -3), about 4.24 units from the start,
    // so a diagonal is not scaled down to 3.
    const KeyCase cases[] = {
        {"W", {Key::W}, {3, 0, 0}},
        {"S", {Key::S}, {-3, 0, 0}},
        {"D", {Key::D}, {0, 0, -3}},
        {"A", {Key::A}, {0, 0, 3}},
        {"W and D", {Key::W, Key::D}, {3, 0, -3}},
        {"W and S", {Key::W, Key::S}, {0, 0, 0}},
        {"A and D", {Key::A, Key::D}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps held keys and the position reached from carrying over.
        CharacterWorld w;
        w.dt = 0.05f;
        Walker walker(w);
        walker.Keys(c.held, true);
        // Twenty frames of 0.05 s make the one second that the expected positions assume.
        w.Step(20);
        ExpectVec(walker.Position(), c.expected, 1e-3f, c.name);
        EXPECT_TRUE(walker.animator->GetBool("run"))
            << c.name << ": every held key sets run, even when cancelled";
    }
}

TEST(MoveCharacter, AnyReleaseClearsRunEvenWhileAnotherKeyIsHeld) {
    CharacterWorld w;
    Walker walker(w);
    walker.Keys({Key::W, Key::A}, true);
    w.Step(5);
    ASSERT_TRUE(walker.animator->GetBool("run"));

    walker.Keys({Key::A}, false);
    // W asks for run in this same frame, so the clearing caused by the release has to take effect
    // last.
    w.Step();
    EXPECT_FALSE(walker.animator->GetBool("run")) << "the release frame ends with run false";
    const glm::vec3 afterRelease = walker.Position();

    w.Step();
    EXPECT_TRUE(walker.animator->GetBool("run")) << "W still held sets it again next frame";
    EXPECT_GT(walker.Position().x, afterRelease.x);
}

TEST(MoveCharacter, NoKeysNoMoveAndNoAnimatorWrites) {
    CharacterWorld w;
    Walker walker(w);
    w.Step(10);
    ExpectVec(walker.Position(), {0, 0, 0});
    EXPECT_FALSE(walker.animator->GetBool("run"));
    // GetBool would return false even if the mover had written false; only the empty trace shows
    // that nothing was written.
    EXPECT_TRUE(w.world.GetTrace().Of("anim").empty());
}

TEST(MoveCharacter, PausedGameDoesNotMove) {
    CharacterWorld w;
    Walker walker(w);
    w.world.SetTimeScale(0.0f);
    walker.Keys({Key::W}, true);
    // Frames still run at time scale 0 and the key is still read as held, but no distance is
    // added.
    w.Step(10);
    ExpectVec(walker.Position(), {0, 0, 0});
}

}  // namespace
}  // namespace fd::test
