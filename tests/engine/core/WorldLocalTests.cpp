// Values each world holds its own of: two worlds never share one, and the short form answers for the
// world whose frame is running.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

namespace fd {
namespace {

constexpr WorldLocal<int> cCounter{};

/// Counts its frames in the world-local counter through the short form, as game code written for a
/// static would.
class FrameCounter : public Component {
public:
    FD_COMPONENT(FrameCounter)
    static void Describe(TypeInfo<FrameCounter>&) {}
    void Update() override { seen.push_back(++cCounter()); }
    std::vector<int> seen;
};

TEST(WorldLocal, TwoWorldsEachHoldTheirOwnValueFromZero) {
    World a;
    World b;
    cCounter.In(a) = 7;
    EXPECT_EQ(cCounter.In(b), 0);
    ++cCounter.In(b);
    EXPECT_EQ(cCounter.In(a), 7);
    EXPECT_EQ(cCounter.In(b), 1);
}

TEST(WorldLocal, InsideAFrameTheShortFormIsThatWorldsValue) {
    World a;
    auto& inA = a.CreateObject("A").AddComponent<FrameCounter>();
    World b;  // made last, so current between frames
    auto& inB = b.CreateObject("B").AddComponent<FrameCounter>();
    cCounter.In(b) = 100;

    a.Tick(0.02f);
    a.Tick(0.02f);
    b.Tick(0.02f);
    EXPECT_EQ(inA.seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(inB.seen, (std::vector<int>{101}));
    EXPECT_EQ(cCounter(), 101) << "between frames the world that ran last answers";
}

TEST(WorldLocal, AHandleThroughTheShortFormReachesTheCurrentWorldsTarget) {
    static constexpr WorldLocal<Ref<SceneObject>> cHeld{};
    World a;
    SceneObject& held = a.CreateObject("Held");
    EXPECT_FALSE(cHeld);
    cHeld.In(a) = &held;
    EXPECT_EQ(cHeld->Name(), "Held");
    EXPECT_EQ(&*cHeld, &held);
    a.Destroy(held);
    a.Tick(0.02f);
    EXPECT_FALSE(cHeld) << "a destroyed target leaves the handle absent, as a Ref does";
}

TEST(WorldLocal, WithNoWorldAliveTheShortFormIsRefused) {
    { World gone; }
    EXPECT_THROW(cCounter(), std::logic_error);
}

}  // namespace
}  // namespace fd
