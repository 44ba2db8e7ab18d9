// The dialogue sequencer: one line per chain per run, talks in turn, AllowWin after the winning talks.
#include <gtest/gtest.h>

#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextLabel.h"
#include "game/level/L1Statements.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

using Talk = L1Statements::Talk;

// Builds n lines whose text and photo carry the same index, so a mismatch between them shows.
// Lines("a", 3) gives a0, a1, a2 with aPhoto0, aPhoto1, aPhoto2.
std::vector<Talk> Lines(const std::string& prefix, int n) {
    std::vector<Talk> talk;
    for (int i = 0; i < n; ++i)
        talk.push_back({Sprite{prefix + "Photo" + std::to_string(i)}, prefix + std::to_string(i)});
    return talk;
}

// A sequencer with the smallest dialog around it, built by hand without a scene file. The world
// owns the objects, so these raw pointers are good for as long as the fixture lives. No test here
// steps the world: a direct call of LevelStatements is one run.
struct Dialogue : GameFixture {
    Dialogue() {
        SceneObject& box = world.CreateObject("DialogBox");
        // The box starts hidden, so a talk has to open it. The buttons are children of the box,
        // which is why tests ask for their own flag with ActiveSelf.
        box.SetActive(false);
        next = &world.CreateObject("Next", &box.GetTransform());
        off = &world.CreateObject("Off", &box.GetTransform());
        text = &world.CreateObject("Text", &box.GetTransform()).AddComponent<TextLabel>();
        photo = &world.CreateObject("Photo", &box.GetTransform()).AddComponent<ImageWidget>();
        seq = &world.CreateObject("Dialogues").AddComponent<L1Statements>();
        seq->DialogBox = &box;
        seq->NextBtn = next;
        seq->D_OffBtn = off;
        seq->Dialogtext = text;
        seq->DialogPhoto = &photo->Object();
    }
    std::string Text() const { return text->Text(); }
    L1Statements* seq;
    SceneObject* next;
    SceneObject* off;
    TextLabel* text;
    ImageWidget* photo;
};

// DialogNumber counts 0, 1, 2 through the three lines. The last one resets it to 0, raises
// TalkNumber from 1 to 2 and swaps Next for the close button.
TEST(DialogueSequencer, ThreeLineTalkShowsNextTwiceThenCloseAndMovesToTheNextTalk) {
    Dialogue f;
    f.seq->talk1 = Lines("a", 3);
    f.seq->LevelStatements();
    EXPECT_EQ(f.Text(), "a0");
    EXPECT_EQ(f.photo->sprite.name, "aPhoto0");
    EXPECT_TRUE(f.next->ActiveSelf());
    EXPECT_FALSE(f.off->ActiveSelf());
    f.seq->LevelStatements();
    EXPECT_EQ(f.Text(), "a1");
    f.seq->LevelStatements();
    EXPECT_EQ(f.Text(), "a2");
    EXPECT_FALSE(f.next->ActiveSelf());
    EXPECT_TRUE(f.off->ActiveSelf());
    EXPECT_EQ(f.seq->TalkNumber, 2);
    EXPECT_EQ(f.seq->DialogNumber, 0);
    EXPECT_FALSE(f.seq->AllowWin);
    f.seq->LevelStatements();  // talk2 is empty: nothing
    EXPECT_EQ(f.Text(), "a2");
    EXPECT_EQ(f.seq->TalkNumber, 2);
}

struct WinCase {
    const char* name;
    // A member pointer picks the talk to fill, so one test body serves all chains.
    std::vector<Talk> L1Statements::*talk;
    // Must match the talk's place in its chain, because a chain shows the talk whose number
    // TalkNumber holds; with another number the filled talk would stay silent.
    int talkNumber;
    bool wins;
};

class DialogueWins : public ::testing::TestWithParam<WinCase> {};

// One line makes the first run also the last, so a single call reaches the point where AllowWin is
// decided.
TEST_P(DialogueWins, OnlyTheWinningTalksSetAllowWinWithTheirLastLine) {
    Dialogue f;
    const auto& c = GetParam();
    f.seq->*(c.talk) = Lines("w", 1);
    f.seq->TalkNumber = c.talkNumber;
    f.seq->LevelStatements();
    EXPECT_EQ(f.Text(), "w0");
    EXPECT_TRUE(f.off->ActiveSelf()) << "a one-line talk ends on its first run";
    EXPECT_EQ(f.seq->AllowWin, c.wins);
}

// talk2 wins while L4_Talk2 and L7_Talk2 do not, although TalkNumber is 2 for all three: the chain
// decides, not the number alone. The names become test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Chains, DialogueWins,
                         ::testing::Values(WinCase{"talk2", &L1Statements::talk2, 2, true},
                                           WinCase{"L2_Talk3", &L1Statements::L2_Talk3, 3, true},
                                           WinCase{"L4_Talk2", &L1Statements::L4_Talk2, 2, false},
                                           WinCase{"L6_Talk1", &L1Statements::L6_Talk1, 1, false},
                                           WinCase{"L7_Talk2", &L1Statements::L7_Talk2, 2, false},
                                           WinCase{"talk1", &L1Statements::talk1, 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The logged number is the index of the line just shown, taken before the counter moves on: a
// two-line talk logs 0 and then 1.
TEST(DialogueSequencer, SecondChainLogsItsLineNumberOnlyInItsThirdTalk) {
    Dialogue f;
    f.seq->L2_Talk3 = Lines("c", 2);
    f.seq->TalkNumber = 3;
    f.seq->LevelStatements();
    f.seq->LevelStatements();
    EXPECT_EQ(f.world.GetLog().Count("0"), 1);
    EXPECT_EQ(f.world.GetLog().Count("1"), 1);
}

TEST(DialogueSequencer, FinishedChainDoesNothingMore) {
    Dialogue f;
    f.seq->L6_Talk1 = Lines("s", 1);
    f.seq->LevelStatements();
    ASSERT_EQ(f.seq->TalkNumber, 2);
    // A marker replaces the last line's text. Without it, a run that wrongly showed the same line
    // again would go unnoticed.
    f.text->SetText("unchanged");
    for (int i = 0; i < 3; ++i) f.seq->LevelStatements();
    EXPECT_EQ(f.Text(), "unchanged");
}

// All chains work on the same TalkNumber and DialogNumber. With two chains filled, a single run
// moves the counter twice, from 0 to 2, and b0 is never on screen for any run. A level therefore
// needs just one filled chain to have its lines shown in full.
TEST(DialogueSequencer, TwoFilledChainsShowOneLineEachAndTheSecondSeesTheFirstsNumbers) {
    Dialogue f;
    f.seq->talk1 = Lines("a", 2);
    f.seq->L2_Talk1 = Lines("b", 3);
    f.seq->LevelStatements();
    // The first chain showed a0 and moved DialogNumber to 1; the second then shows its line 1.
    EXPECT_EQ(f.Text(), "b1");
    EXPECT_EQ(f.photo->sprite.name, "bPhoto1");
    EXPECT_EQ(f.seq->DialogNumber, 2);
}

// Hiding the box leaves both counters alone: DialogNumber is already 1 after a0, so the next run
// carries on with a1 and does not start over.
TEST(DialogueSequencer, BoxOffMidTalkHidesTheBoxAndTheNextRunBringsItBackWithTheNextLine) {
    Dialogue f;
    f.seq->talk1 = Lines("a", 3);
    f.seq->LevelStatements();
    f.seq->BoxOff();
    EXPECT_FALSE(f.seq->DialogBox->ActiveSelf());
    f.seq->LevelStatements();
    EXPECT_TRUE(f.seq->DialogBox->ActiveSelf());
    EXPECT_EQ(f.Text(), "a1");
}

}  // namespace
}  // namespace fd::test
