// Faults of the level content: each operation stops where it meets the fault, with one error line that
// names the object and the field, and the game goes on.
#include <gtest/gtest.h>

#include <functional>

#include "TaskWorld.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/tasks/BusTrigger.h"
#include "game/tasks/DirectionCheckpoint.h"
#include "game/tasks/EnemyFirst.h"
#include "game/tasks/EnterMarket.h"
#include "game/tasks/OnOffEnv.h"
#include "game/tasks/PickCheckPoint.h"

namespace fd::test {
namespace {

// One row of the fault table. The build function sets up the content and returns a second
// function, which holds the checks that run after the log has been examined.
struct FaultCase {
    const char* name;
    /// Builds the faulty content beside the walker and returns what must still hold afterwards.
    std::function<std::function<void(TaskWorld&)>(TaskWorld&)> build;
    double runFor;          // seconds to run after the walker entered
    const char* logged[2];  // fragments of the one error line: the object, the field
};

class ContentFaults : public ::testing::TestWithParam<FaultCase> {};

// Runs a row: build the content, walk in, let the time pass, count the error lines, compare the
// one line with the fragments, then call the row's own checks.
TEST_P(ContentFaults, StopTheOperationWithALogLineNamingTheObjectAndTheField) {
    const FaultCase& c = GetParam();
    TaskWorld f;
    const auto after = c.build(f);
    // Without an entry the fault would not be met and the rest would say nothing about it, so a
    // negative result ends the test here.
    ASSERT_GE(f.WalkIn(), 0.0);
    f.StepSeconds(c.runFor);
    const auto& lines = f.world.GetLog().Lines();
    int errors = 0;
    std::string line;
    for (const auto& l : lines) {
        if (l.level != LogLevel::Error) continue;
        ++errors;
        // Keeps the last error line. When the count is 1, as required, that is the only one;
        // otherwise it still gives the failure message something to show.
        line = l.text;
    }
    EXPECT_EQ(errors, 1) << "the fault is told once";
    for (const char* fragment : c.logged) EXPECT_NE(line.find(fragment), std::string::npos) << line;
    after(f);
}

// Makes n active objects named with the stem and a number from 0, to fill lists that are one
// element too short. The world owns them; the pointers are only borrowed.
std::vector<SceneObject*> Several(TaskWorld& f, const std::string& stem, int n) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < n; ++i) out.push_back(&f.Make(stem + std::to_string(i)));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContentFaults,
    ::testing::Values(
        FaultCase{"DialogueShorterThanItsIndex",
                  [](TaskWorld& f) -> std::function<void(TaskWorld&)> {
                      SceneObject& v = f.MakeVolume("Talk");
                      v.AddComponent<ParticleSystem>();
                      auto& cp = v.AddComponent<PickCheckPoint>();
                      SceneObject& panel = f.Make("Panel", {}, false);
                      cp.DialoguePanel = &panel.AddComponent<ImageWidget>();
                      cp.DialogueText = &f.Make("Text").AddComponent<TextLabel>();
                      cp.GameManage = &f.Gm().Object();
                      cp.dialogue = {{"only line"}};
                      // The list has one line, so 0 is its only valid index and 1 is the first one
                      // past the end. The text must stay empty, as no line could be read.
                      cp.i = 1;
                      v.SetActive(true);
                      return [&cp](TaskWorld&) { EXPECT_EQ(cp.DialogueText->Text(), ""); };
                  },
                  0.5,
                  {"Talk", "PickCheckPoint.dialogue has 1 elements, no element 1"}},
        FaultCase{"BusCutWithThreeObjects",
                  [](TaskWorld& f) -> std::function<void(TaskWorld&)> {
                      SceneObject& v = f.MakeVolume("BusStop");
                      auto& bus = v.AddComponent<BusTrigger>();
                      SceneObject& next = f.Make("Next", {}, false);
                      bus.NextParticle = &next;
                      bus.FadeImage = f.Gm().FadeImage;
                      // Three objects give the indices 0 to 2, while the step also reaches for
                      // element 3. It therefore stops with the error, leaving the trigger in place
                      // and the next marker dark.
                      for (auto* o : Several(f, "Cut", 3)) bus.ObjecOff.push_back(o);
                      v.SetActive(true);
                      // The trigger is captured as a weak reference, because the check is whether
                      // the object still exists, which a plain reference could not tell.
                      return [trigger = Ref<SceneObject>(&v), &next](TaskWorld& w) {
                          EXPECT_FALSE(w.Gone(trigger)) << "the chain stopped: the trigger stays";
                          EXPECT_FALSE(next.ActiveSelf());
                      };
                  },
                  // FadeFirst fails at 1 s (logged); run to just before FadeFun, which would be the second.
                  1.5,
                  {"BusStop", "BusTrigger.ObjecOff has 3 elements, no element 3"}},
        FaultCase{"MarketWithTwoEnvironmentObjects",
                  [](TaskWorld& f) -> std::function<void(TaskWorld&)> {
                      SceneObject& v = f.MakeVolume("MarketDoor");
                      auto& m = v.AddComponent<EnterMarket>();
                      m.GameManage = &f.Gm().Object();
                      m.NextParticle = &f.Make("Next", {}, false);
                      m.Market = &f.Make("Inside", {}, false);
                      m.PlayerPos = &f.Make("Spot", {300, 0, 0}).GetTransform();
                      // Two objects, where entering the market also needs element 2, the third
                      // one. The working setup in the market tests has three.
                      for (auto* o : Several(f, "Env", 2)) m.EnvObject.push_back(o);
                      v.SetActive(true);
                      return [entrance = Ref<SceneObject>(&v)](TaskWorld& w) {
                          EXPECT_FALSE(w.Gone(entrance)) << "the entrance stays";
                      };
                  },
                  0.5,
                  {"MarketDoor", "EnterMarket.EnvObject has 2 elements, no element 2"}},
        FaultCase{"DoorTriggerWithoutAParent",
                  [](TaskWorld& f) -> std::function<void(TaskWorld&)> {
                      SceneObject& v = f.MakeVolume("DoorTrigger");
                      // The volume is left at the top level on purpose: the component looks for
                      // its door in the parent, and here there is none. The run of 4.5 s also
                      // shows that the error is not repeated.
                      v.AddComponent<OnOffEnv>().OpenDoor = true;
                      v.SetActive(true);
                      return [](TaskWorld&) {};
                  },
                  4.5,
                  {"DoorTrigger", "has no parent door"}},
        FaultCase{"DoorWithoutAnAnimator",
                  [](TaskWorld& f) -> std::function<void(TaskWorld&)> {
                      // This time the parent exists but has no StateAnimator, so the search gets
                      // one stage further than in the row above. The expected text names the
                      // trigger by its path, "Door/DoorTrigger", since it is now a child.
                      SceneObject& door = f.Make("Door", TaskWorld::cVolume);
                      SceneObject& v = f.MakeVolume("DoorTrigger");
                      v.GetTransform().SetParent(&door.GetTransform());
                      v.AddComponent<OnOffEnv>();
                      v.SetActive(true);
                      return [](TaskWorld&) {};
                  },
                  4.5,
                  {"Door/DoorTrigger", "OnOffEnv's parent door (Door) has no StateAnimator"}},
        FaultCase{"StoolWithoutItsSpot",
                  [](TaskWorld& f) -> std::function<void(TaskWorld&)> {
                      SceneObject& v = f.MakeVolume("Stool");
                      auto& cp = v.AddComponent<DirectionCheckpoint>();
                      // A named SitStool selects the stool task, and PositionSet is left unset.
                      // The operation must stop before the item is swapped for the one in the
                      // hand, so the item is still visible afterwards.
                      cp.SitStool.name = "Sit";
                      SceneObject& item = f.Make("Stool item");
                      cp.PickBrush = &item;
                      cp.BrushInHand = &f.Make("In hand", {}, false);
                      v.SetActive(true);
                      return [&item](TaskWorld&) { EXPECT_TRUE(item.ActiveSelf()) << "no swap"; };
                  },
                  0.5,
                  {"Stool", "DirectionCheckpoint.PositionSet"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Kept out of the table because the operation does not stop here: the level still fails, and the
// missing body is only logged.
TEST(ContentFault, AMoverWithoutARigidBodyStillFailsTheLevelAndLogsTheMissingBody) {
    TaskWorld f;
    SceneObject& goal = f.MakeVolume("Goal");
    goal.SetTag("CheckPoint");
    goal.SetActive(true);
    // The roles are turned round: the component sits on the walker, and the volume is a plain goal
    // that it recognises by the "CheckPoint" tag.
    f.walker->AddComponent<EnemyFirst>().GameManger12 = &f.Gm().Object();
    f.WalkIn();
    EXPECT_TRUE(f.Active("Canvas/FailedBox"));
    EXPECT_TRUE(f.world.GetLog().Contains("Walker: EnemyFirst needs a RigidBody on its own object"));
}

}  // namespace
}  // namespace fd::test
