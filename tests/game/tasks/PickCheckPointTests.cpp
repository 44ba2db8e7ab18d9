// Dialogue checkpoints walked into by the player, stepped through with the panel's button wired to
// GameManager.DialogueCheck: the lines, walking out and back, and how the dialogue ends.
#include <gtest/gtest.h>

#include "TaskWorld.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/tasks/PickCheckPoint.h"
#include "support/Need.h"

namespace fd::test {
namespace {

// A talking checkpoint with its own panel, label and button. Entry opens the dialogue, and each
// press then travels through the button's binding to GameManager.DialogueCheck, which steps the
// checkpoint last entered.
struct Dialogue : TaskWorld {
    explicit Dialogue(std::vector<std::string> lines, bool withNext = true) {
        panel = &Make("DialoguePanel", {}, false);
        panel->AddComponent<ImageWidget>();
        SceneObject& text = Make("DialogueText");
        text.GetTransform().SetParent(&panel->GetTransform());
        label = &text.AddComponent<TextLabel>();
        SceneObject& buttonObj = Make("NextLineButton");
        buttonObj.GetTransform().SetParent(&panel->GetTransform());
        // Binds the button to the manager's operation by name, so the tests go through the same
        // click path as a player's press.
        ClickBinding binding;
        binding.target = &Gm();
        binding.op = TypeOf<GameManager>().FindOp("DialogueCheck");
        binding.call = "GameManager.DialogueCheck";
        buttonObj.AddComponent<Button>().onClick = {binding};

        volume = &MakeVolume("Talk");
        particles = &volume->AddComponent<ParticleSystem>();
        cp = &volume->AddComponent<PickCheckPoint>();
        cp->GameManage = &Gm().Object();
        for (auto& l : lines) cp->dialogue.push_back({l});
        cp->DialoguePanel = panel->GetComponent<ImageWidget>();
        cp->DialogueText = label;
        // Whether NectCheckPoint is set decides the ending: with one the next checkpoint is
        // switched on, without one the success sequence starts.
        if (withNext) {
            next = &Make("NextCheckPoint", {320, 0, 0}, false);
            cp->NectCheckPoint = next;
        }
        volume->SetActive(true);
    }
    // The path resolves through the parent links made in the constructor, so the button must stay
    // a child of the panel.
    void NextLine() { Press("DialoguePanel/NextLineButton"); }
    // Counts over the whole playback history, which may hold earlier clicks, so tests compare a
    // count taken before with one taken after.
    int Clicks() {
        int n = 0;
        for (const auto& p : Need<AudioSource>(Gm()).History()) n += p.clip.name == "Click";
        return n;
    }

    SceneObject* panel = nullptr;
    TextLabel* label = nullptr;
    Ref<SceneObject> volume;  // held weakly: the step removes itself
    ParticleSystem* particles = nullptr;
    PickCheckPoint* cp = nullptr;
    SceneObject* next = nullptr;
};

TEST(DialogueCheckpoint, EntryOpensThePanelOnTheFirstLineHidesTheJoystickAndStopsTheMarker) {
    Dialogue f({"Wake up, kids!", "Five more minutes...", "Breakfast is ready."});
    // Makes sure the marker really runs first; otherwise finding it stopped after entry would mean
    // nothing.
    ASSERT_TRUE(f.particles->IsPlaying());
    ASSERT_GE(f.WalkIn(), 0.0);
    EXPECT_TRUE(f.panel->ActiveSelf());
    EXPECT_EQ(f.label->Text(), "Wake up, kids!");
    EXPECT_FALSE(f.Gm().Joystick->ActiveSelf());
    EXPECT_FALSE(f.particles->IsPlaying());
    EXPECT_EQ(f.Gm().TriggerParticle.Get(), f.volume);

    const int clicks = f.Clicks();
    f.NextLine();
    EXPECT_EQ(f.label->Text(), "Five more minutes...");
    EXPECT_EQ(f.Clicks(), clicks + 1) << "each press plays the button click";
    f.NextLine();
    EXPECT_EQ(f.label->Text(), "Breakfast is ready.");
    EXPECT_TRUE(f.panel->ActiveSelf());
    // Entry shows line one, so three lines take three presses: two to advance and a third, past
    // the last line, to close.
    f.NextLine();
    EXPECT_FALSE(f.panel->ActiveSelf());
    EXPECT_TRUE(f.Gm().Joystick->ActiveSelf());
    EXPECT_TRUE(f.next->ActiveSelf());
    EXPECT_EQ(f.world.GetLog().Count("Success Fun"), 0) << "a next checkpoint: the level goes on";
    // The removal is checked a frame after the press, while the panel, joystick and next
    // checkpoint have changed on the press itself.
    f.Step();
    EXPECT_TRUE(f.Gone(f.volume));
}

TEST(DialogueCheckpoint, AOneLineDialogueEndsOnTheFirstPress) {
    Dialogue f({"Hello!"});
    f.WalkIn();
    f.NextLine();
    EXPECT_FALSE(f.panel->ActiveSelf());
    EXPECT_TRUE(f.next->ActiveSelf());
}

// The position in the dialogue survives leaving: one press moved it to "Two", and entering again
// neither restarts nor advances it.
TEST(DialogueCheckpoint, WalkingOutAndBackInShowsTheCurrentLineAndStopsTheMarkerAgain) {
    Dialogue f({"One", "Two", "Three"});
    f.WalkIn();
    f.NextLine();
    f.WalkOut();
    f.particles->Play();  // anything that restarts the marker meanwhile
    // Blanked so that "Two" can only come from the second entry writing it again.
    f.label->SetText("");
    f.WalkIn();
    EXPECT_EQ(f.label->Text(), "Two");
    EXPECT_FALSE(f.particles->IsPlaying());
}

TEST(DialogueCheckpoint, TheLastPressWithoutANextCheckpointStartsTheSuccessSequenceAtOnce) {
    Dialogue f({"Well done!"}, /*withNext=*/false);
    f.WalkIn();
    // Entry hides the joystick as well; clearing the trace leaves just the changes made from the
    // press onwards.
    f.world.GetTrace().Clear();
    f.NextLine();
    EXPECT_EQ(f.world.GetLog().Count("Success Fun"), 1) << "on the press itself";
    // The joystick came back, then the success camera took the controls away, both on that press.
    std::vector<bool> joystick;
    for (const auto& e : f.world.GetTrace().Of("active"))
        if (e["obj"] == "Canvas/Joystick") joystick.push_back(e["on"].get<bool>());
    // Guards the index size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(joystick.size(), 2u);
    EXPECT_TRUE(joystick[joystick.size() - 2]);
    EXPECT_FALSE(joystick.back());
    EXPECT_TRUE(f.Active("Players/Mom/SuccessCamera"));
    f.Step();
    EXPECT_TRUE(f.Gone(f.volume));
    // With the single step above this is about 2.92 s after the press, and the next 0.2 s reaches
    // 3.12 s: the box appears around the three second mark.
    f.StepSeconds(2.9);
    EXPECT_FALSE(f.Active("Canvas/SuccessBox"));
    f.StepSeconds(0.2);
    EXPECT_TRUE(f.Active("Canvas/SuccessBox"));
}

// Gm() reads one static instance, so each world lives in its own scope and the first is gone
// before the second is built.
TEST(DialogueCheckpoint, EntryTurnsThePlayerAndPlaysItsAnimationOnlyWhenAsked) {
    {
        Dialogue f({"Look at me"});
        f.volume->GetTransform().SetEulerAngles({0, 120, 0});
        // The volume faces 120 degrees in both halves; with positionset left alone the walker must
        // keep this earlier heading.
        const glm::vec3 before = f.walker->GetTransform().EulerAngles();
        f.WalkIn();
        EXPECT_NEAR(f.walker->GetTransform().EulerAngles().y, before.y, 1e-3f);
        EXPECT_EQ(f.Animator(*f.walker).CurrentState(), "");
    }
    {
        Dialogue f({"Look at me"});
        f.volume->GetTransform().SetEulerAngles({0, 120, 0});
        // Lets entry copy the volume's heading of 120 degrees to the walker; the animation is
        // asked for separately, by its name.
        f.cp->positionset = true;
        f.cp->AnimationPlay.name = "Talking";
        f.WalkIn();
        EXPECT_NEAR(f.walker->GetTransform().EulerAngles().y, 120.0f, 1e-3f);
        EXPECT_EQ(f.Animator(*f.walker).CurrentState(), "Talking");
    }
}

TEST(DialogueCheckpoint, APressAfterTheDialogueEndedIsLoggedAndChangesNothing) {
    Dialogue f({"Only line"});
    f.WalkIn();
    f.NextLine();
    // Gives the finished checkpoint its frame to be removed, so the manager's TriggerParticle no
    // longer leads to a live object.
    f.Step();
    // The panel's button is hidden now; a call from anywhere else finds no checkpoint to step.
    GameManager& gm = f.Gm();
    // Guard contains the failing call and returns false, and the log names the field that was
    // empty.
    EXPECT_FALSE(f.world.Guard(gm, "DialogueCheck", [&] { gm.DialogueCheck(); }));
    EXPECT_TRUE(f.world.GetLog().Contains("GameManager.TriggerParticle"));
    EXPECT_FALSE(f.panel->ActiveSelf());
}

}  // namespace
}  // namespace fd::test
