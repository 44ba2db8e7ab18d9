// Scheduled runs, timed sequences and removals: when they run and when they are dropped.
#include <gtest/gtest.h>

#include "support/Recorder.h"

namespace fd::test {
namespace {

// Runs with different due times go by time; the three due together at 1.0 s keep the order of the
// Schedule calls across both recorders: A.Ping, B.Mark, A.Mark. Grouping them by component would
// put A.Mark ahead of B.Mark.
TEST(ScheduledRuns, RunInDueTimeOrderThenInCallOrder) {
    WorldFixture f;
    Recorder& a = f.MakeRecorder("A");
    Recorder& b = f.MakeRecorder("B");
    f.Step();
    f.journal.lines.clear();
    a.Schedule("Ping", 1.0f);  // later
    b.Schedule("Ping", 0.5f);  // earliest
    b.Schedule("Mark", 1.0f);  // same time as A.Ping, scheduled after it
    a.Schedule("Mark", 1.0f);
    f.StepSeconds(1.0);
    // The frame callbacks are journalled too, so only the scheduled names are kept. Six characters
    // cover label, dot and name; the cut removes the "@" and frame number that Mark appends.
    std::vector<std::string> runs;
    for (const auto& l : f.journal.lines)
        if (l.find("Ping") != std::string::npos || l.find("Mark") != std::string::npos)
            runs.push_back(l.substr(0, 6));
    const std::vector<std::string> expected = {"B.Ping", "A.Ping", "B.Mark", "A.Mark"};
    EXPECT_EQ(runs, expected);
}

TEST(ScheduledRuns, FireOnTheFrameThatReachesTheDueTime) {
    WorldFixture f;
    Recorder& a = f.MakeRecorder("A");
    f.Step();
    // Read after the first frame, so the run is due 3.0 / (1/60) = 180 frames later. Rounding in
    // the summed frame times must not push it to frame 181.
    const auto startFrame = f.world.GetTime().frameCount;
    a.Schedule("Mark", 3.0f);
    f.StepSeconds(3.0);  // 180 frames of 1/60 s
    EXPECT_EQ(f.journal.Count("A.Mark@" + std::to_string(startFrame + 180)), 1) << f.journal.lines.back();
}

TEST(ScheduledRuns, EachCallAddsOneRunAndUnknownNamesAreLogged) {
    WorldFixture f;
    Recorder& a = f.MakeRecorder("A");
    a.Schedule("Ping", 0.1f);
    a.Schedule("Ping", 0.1f);
    a.Schedule("NoSuchThing", 0.1f);
    a.Schedule("Count", 0.1f);  // takes an int: cannot be scheduled by name
    f.StepSeconds(0.2);
    EXPECT_EQ(f.journal.Count("A.Ping"), 2);
    EXPECT_EQ(f.world.GetLog().CountLevel(LogLevel::Error), 2);
    EXPECT_TRUE(f.world.GetLog().Contains("NoSuchThing"));
}

TEST(ScheduledRuns, DroppedWhenTheObjectIsDestroyedButNotWhenDeactivatedOrDisabled) {
    WorldFixture f;
    Recorder& kept = f.MakeRecorder("Kept");
    Recorder& gone = f.MakeRecorder("Gone");
    kept.Schedule("Ping", 0.5f);
    gone.Schedule("Ping", 0.5f);
    // Both switches are thrown on the same recorder, so its one run shows that neither cancels it.
    // Sequences differ: they end when their object is deactivated.
    kept.Object().SetActive(false);
    kept.SetEnabled(false);
    f.world.Destroy(gone.Object());
    f.StepSeconds(1.0);
    EXPECT_EQ(f.journal.Count("Kept.Ping"), 1);
    EXPECT_EQ(f.journal.Count("Gone.Ping"), 0);
}

TEST(ScheduledRuns, RunDueWithADelayedRemovalAtTheSameMomentStillRuns) {
    WorldFixture f;
    Recorder& a = f.MakeRecorder("A");
    f.Step();
    a.Schedule("Ping", 2.0f);
    f.world.Destroy(a.Object(), 2.0f);
    Ref<SceneObject> ref(a.Object());
    f.StepSeconds(2.0);
    EXPECT_EQ(f.journal.Count("A.Ping"), 1);
    EXPECT_EQ(f.journal.Count("A.OnDestroy"), 1);
    EXPECT_LT(f.journal.IndexOf("A.Ping"), f.journal.IndexOf("A.OnDestroy"));
    EXPECT_FALSE(ref);
}

// The coroutine keeps a reference to the recorder while suspended, so the recorder must outlive
// every resumption; that holds because a sequence ends with its object. The middle note carries
// the frame number, so a test can pin where the first wait ended.
Sequence Steps(Recorder& r, double first, double second) {
    r.Note("begin");
    co_await Wait(first);
    r.Note("middle@" + std::to_string(r.GetWorld().GetTime().frameCount));
    co_await Wait(second);
    r.Note("end");
}

TEST(Sequences, RunAtOnceUpToTheFirstWaitAndWaitZeroIsNextFrame) {
    WorldFixture f;
    Recorder& a = f.MakeRecorder("A");
    f.Step();
    const auto frame = f.world.GetTime().frameCount;
    a.StartSequence(Steps(a, 0.0, 0.0));
    EXPECT_EQ(f.journal.Count("A.begin"), 1);
    EXPECT_EQ(f.journal.Count("A.middle@" + std::to_string(frame + 1)), 0);
    f.Step();
    EXPECT_EQ(f.journal.Count("A.middle@" + std::to_string(frame + 1)), 1);
    // With both waits zero, begin falls in frame N, middle in N+1 and end in N+2: a wait reached
    // during a resumption does not complete in that same frame.
    EXPECT_EQ(f.journal.Count("A.end"), 0);
    f.Step();
    EXPECT_EQ(f.journal.Count("A.end"), 1);
}

TEST(Sequences, WaitCountsGameTimeAndStandsStillAtTimeScaleZero) {
    WorldFixture f;
    Recorder& a = f.MakeRecorder("A");
    a.StartSequence(Steps(a, 2.0, 2.0));
    f.StepSeconds(1.0);
    f.world.SetTimeScale(0.0f);
    // 600 frames would be 10 s at normal speed, more than the 3 s still to wait. The 3 s stepped
    // afterwards complete the total of 4 s.
    f.Step(600);
    EXPECT_EQ(f.journal.Count("A.end"), 0);
    f.world.SetTimeScale(1.0f);
    f.StepSeconds(3.0);
    EXPECT_EQ(f.journal.Count("A.end"), 1);
}

TEST(Sequences, EndWithTheirObjectWhenDeactivatedOrDestroyed) {
    WorldFixture f;
    Recorder& a = f.MakeRecorder("A");
    Recorder& b = f.MakeRecorder("B");
    a.StartSequence(Steps(a, 1.0, 1.0));
    b.StartSequence(Steps(b, 1.0, 1.0));
    a.Object().SetActive(false);
    f.world.Destroy(b.Object());
    f.StepSeconds(0.1);
    // Switching the object back on does not revive the sequence: 3 s is well past the 2 s it
    // needed.
    a.Object().SetActive(true);
    f.StepSeconds(3.0);
    EXPECT_EQ(f.journal.Count("A.end"), 0);
    EXPECT_EQ(f.journal.Count("B.end"), 0);
}

TEST(Removal, RefsAreAbsentAfterDestroyAndDereferencingThrowsNamingTheField) {
    WorldFixture f;
    Recorder& a = f.MakeRecorder("A");
    SceneObject& child = f.world.CreateObject("Child", &a.GetTransform());
    a.other = &child;
    Ref<Recorder> self(a);
    f.world.Destroy(a.Object());
    EXPECT_TRUE(a.other) << "removal waits for the end of the frame";
    f.Step();
    EXPECT_FALSE(self);
    // The step has removed the first recorder, so a dangles and a.other can no longer be read.
    // This one lives on the stack and was not built by AddComponent, so its references are
    // labelled by hand to give the exception a field name.
    Recorder probe;
    probe.Type().LabelRefs(&probe);
    EXPECT_FALSE(probe.other);
    try {
        probe.other->SetActive(true);
        FAIL() << "expected MissingReference";
    } catch (const MissingReference& e) {
        EXPECT_NE(std::string(e.what()).find("Recorder.other"), std::string::npos) << e.what();
    }
}

TEST(Removal, ChildrenGoWithTheirParentAndOnDestroyRuns) {
    WorldFixture f;
    Recorder& parent = f.MakeRecorder("P");
    Recorder& child = f.MakeRecorder("C", &parent.GetTransform());
    Ref<Recorder> childRef(child);
    f.Step();
    f.world.Destroy(parent.Object(), 0.5f);
    // The removal is due at 0.5 s: at 0.4 s the child is still there, at 0.6 s it has gone with
    // its parent. The empty root list also rules out a child left behind as a new root.
    f.StepSeconds(0.4);
    EXPECT_TRUE(childRef);
    f.StepSeconds(0.2);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(f.journal.Count("C.OnDestroy"), 1);
    EXPECT_EQ(f.journal.Count("P.OnDestroy"), 1);
    EXPECT_TRUE(f.world.Roots().empty());
}

}  // namespace
}  // namespace fd::test
