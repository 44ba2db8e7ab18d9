// The frame's phases, lifecycle order, time scale and fault isolation.
#include <gtest/gtest.h>

#include "support/Recorder.h"

namespace fd::test {
namespace {

// Wait(0) suspends the loop until the next frame; without it the coroutine would never hand
// control back. The wait comes before the note, so starting the sequence notes nothing by itself.
Sequence Stepper(Recorder& r) {
    for (;;) {
        co_await Wait(0);
        r.Note("Sequence");
    }
}

TEST(FrameLoop, PhasesRunInDesignedOrder) {
    WorldFixture f;
    f.dt = 0.02f;  // exactly one physics step per frame
    Recorder& r = f.MakeRecorder("A");
    r.StartSequence(Stepper(r));
    f.Step();  // first frame: Start, then the first full frame
    f.journal.lines.clear();
    // A delay of zero does not run inside the call: Ping waits for the next frame, where due runs
    // come after Update and before sequences resume.
    r.Schedule("Ping", 0.0f);
    f.Step();
    const std::vector<std::string> expected = {"A.FixedUpdate", "A.Update", "A.Ping", "A.Sequence",
                                               "A.LateUpdate"};
    EXPECT_EQ(f.journal.lines, expected);
}

TEST(FrameLoop, AwakeAndOnEnableAtActivationStartBeforeFirstUpdate) {
    WorldFixture f;
    f.MakeRecorder("A");
    const std::vector<std::string> created = {"A.Awake", "A.OnEnable"};
    EXPECT_EQ(f.journal.lines, created);
    f.Step();
    EXPECT_LT(f.journal.IndexOf("A.Start"), f.journal.IndexOf("A.Update"));
    EXPECT_EQ(f.journal.Count("A.Start"), 1);
    f.Step(3);
    EXPECT_EQ(f.journal.Count("A.Start"), 1);
}

TEST(FrameLoop, InactiveObjectsDoNotWakeOrUpdateUntilActivated) {
    WorldFixture f;
    Recorder& parent = f.MakeRecorder("P");
    parent.Object().SetActive(false);
    Recorder& child = f.MakeRecorder("C", &parent.GetTransform());
    f.journal.lines.clear();
    f.Step(2);
    EXPECT_EQ(f.journal.Count("C.Update"), 0);
    EXPECT_EQ(f.journal.Count("C.Awake"), 0) << "a child of an inactive parent is inactive in the hierarchy";
    parent.Object().SetActive(true);
    EXPECT_EQ(f.journal.Count("C.Awake"), 1);
    f.Step();
    EXPECT_EQ(f.journal.Count("C.Update"), 1);
    parent.Object().SetActive(false);
    EXPECT_EQ(f.journal.Count("C.OnDisable"), 1);
    // Deactivating the parent leaves the child's own flag set, which is why activating the parent
    // alone was enough to wake the child earlier.
    EXPECT_TRUE(child.Object().ActiveSelf());
    EXPECT_FALSE(child.Object().ActiveInHierarchy());
}

TEST(FrameLoop, DisabledComponentGetsNoUpdateAndReenablingCallsOnEnable) {
    WorldFixture f;
    Recorder& r = f.MakeRecorder("A");
    f.Step();
    r.SetEnabled(false);
    f.journal.lines.clear();
    f.Step();
    // An empty journal shows that FixedUpdate and LateUpdate stop along with Update. The failure
    // text is evaluated only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(f.journal.lines.empty()) << f.journal.lines.front();
    r.SetEnabled(true);
    f.Step();
    EXPECT_EQ(f.journal.Count("A.OnEnable"), 1);
    EXPECT_EQ(f.journal.Count("A.Update"), 1);
}

TEST(FrameLoop, TimeScaleZeroFreezesGameTimeButUpdateStillRuns) {
    WorldFixture f;
    Recorder& r = f.MakeRecorder("A");
    f.Step();
    r.Schedule("Ping", 0.5f);
    f.world.SetTimeScale(0.0f);
    f.journal.lines.clear();
    const double before = f.world.GetTime().time;
    // 120 frames would be 2 s at normal speed, four times Ping's delay. At scale zero nothing is
    // added to the clock, so the doubles can be compared exactly and no physics step falls due.
    f.Step(120);
    EXPECT_EQ(f.world.GetTime().time, before);
    EXPECT_EQ(f.world.GetTime().deltaTime, 0.0f);
    EXPECT_EQ(f.journal.Count("A.Update"), 120);
    EXPECT_EQ(f.journal.Count("A.FixedUpdate"), 0);
    EXPECT_EQ(f.journal.Count("A.Ping"), 0);
    f.world.SetTimeScale(1.0f);
    f.StepSeconds(0.5);
    EXPECT_EQ(f.journal.Count("A.Ping"), 1);
}

TEST(FrameLoop, PhysicsStepsFollowAccumulatedGameTime) {
    WorldFixture f;
    f.MakeRecorder("A");
    f.Step();
    f.journal.lines.clear();
    f.Step(60);  // one second at 60 fps is fifty 0.02 s steps
    // Each frame adds 1/60 s, less than one 0.02 s step, so no frame runs two steps and ten of the
    // 60 run none.
    EXPECT_EQ(f.journal.Count("A.FixedUpdate"), 50);
}

TEST(FaultIsolation, ThrowingCallbackLogsOneLineAndTheNextComponentStillUpdates) {
    WorldFixture f;
    SceneObject& bad = f.world.CreateObject("Bad");
    bad.AddComponent<Thrower>();
    Recorder& after = f.MakeRecorder("After");
    f.Step();
    EXPECT_EQ(f.journal.Count("After.Update"), 1);
    // ASSERT rather than EXPECT, because back() needs a line to read. That line must name the
    // object, the callback and the missing reference.
    ASSERT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 1);
    const std::string line = f.world.GetLog().Lines().back().text;
    EXPECT_NE(line.find("Bad"), std::string::npos) << line;
    EXPECT_NE(line.find("Thrower.Update"), std::string::npos) << line;
    EXPECT_NE(line.find("Thrower.missing"), std::string::npos) << line;
    f.Step();
    EXPECT_EQ(f.journal.Count("After.Update"), 2);
    EXPECT_TRUE(after.IsEnabled());
}

TEST(FaultIsolation, OutOfRangeChildIndexIsCaughtAtTheCallback) {
    WorldFixture f;
    Recorder& r = f.MakeRecorder("A");
    // The object has no children, so GetChild throws; Guard catches the exception, logs it and
    // returns false.
    const bool ok = f.world.Guard(r, "Probe", [&] { r.GetTransform().GetChild(3); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(f.world.GetLog().Contains("child index 3"));
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

/// Notes in Awake whether its first child is active in the hierarchy.
class ChildWatcher : public Component {
public:
    FD_COMPONENT(ChildWatcher)
    static void Describe(TypeInfo<ChildWatcher>&) {}
    // GetChild(0) needs a child, so one must be attached before this runs. The flag starts false,
    // so an Awake that never ran fails the test too.
    void Awake() override { childActive = GetTransform().GetChild(0).Object().ActiveInHierarchy(); }
    bool childActive = false;
};

TEST(Activation, AnAwakeSeesItsChildrenAlreadyActiveAsInAScene) {
    WorldFixture f;
    SceneObject& parent = f.world.CreateObject("P");
    // Held inactive so that Awake waits until the child is attached. Activation then has to mark
    // the whole subtree active before it calls the parent's Awake.
    parent.SetActive(false);
    f.world.CreateObject("C", &parent.GetTransform());
    auto& watcher = parent.AddComponent<ChildWatcher>();
    parent.SetActive(true);
    EXPECT_TRUE(watcher.childActive);
}

}  // namespace
}  // namespace fd::test
