// Narration: each trace kind told as a sentence a person reads, stamped with game time.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Narrator.h"

namespace fd {
namespace {

using json = nlohmann::json;

// Each case is one event and the whole output it must give, so both the wording and the number
// format are fixed here. Changing a sentence in the narrator means changing its line in this
// table.
TEST(Narrator, TellsEachKindAsASentence) {
    struct Case {
        json event;
        std::string line;
    };
    // Times have two decimals and are rounded, so 9.996 reads 10.00s, while other numbers drop
    // needless zeros: volume 1.0 reads 1 and 0.25 stays 0.25. A fill is told in percent, 0.5 as
    // 50%. Some events of one kind differ by object or key: text on InfoText is the level task but
    // other text is quoted with its object's name, and a stored Level reads "now 8" where Score
    // reads "= 1500".
    const std::vector<Case> cases = {
        {{{"t", 0}, {"kind", "scene"}, {"name", "MainScene"}}, "0.00s  Scene MainScene loaded"},
        {{{"t", 1.5}, {"kind", "text"}, {"obj", "Canvas/InfoBox/InfoText"}, {"text", "Door Bell is ringing"}},
         "1.50s  Level task: Door Bell is ringing"},
        {{{"t", 2}, {"kind", "text"}, {"obj", "Canvas/Score"}, {"text", "1500"}},
         "2.00s  Canvas/Score reads: \"1500\""},
        {{{"t", 2}, {"kind", "active"}, {"obj", "Canvas/InfoBox"}, {"on", true}},
         "2.00s  Canvas/InfoBox is shown"},
        {{{"t", 2}, {"kind", "active"}, {"obj", "Canvas/InfoBox"}, {"on", false}},
         "2.00s  Canvas/InfoBox is hidden"},
        {{{"t", 3}, {"kind", "store"}, {"key", "Level"}, {"value", 8}}, "3.00s  Store: Level now 8"},
        {{{"t", 3}, {"kind", "store"}, {"key", "Score"}, {"value", 1500}}, "3.00s  Store: Score = 1500"},
        {{{"t", 3}, {"kind", "store"}, {"op", "deleteAll"}}, "3.00s  Store: everything deleted"},
        {{{"t", 4}, {"kind", "audio"}, {"obj", "GameController"}, {"clip", "DoorBell"}, {"volume", 1.0}},
         "4.00s  Sound DoorBell on GameController at volume 1"},
        {{{"t", 4}, {"kind", "audio"}, {"obj", "Car"}, {"clip", "Engine"}, {"volume", 0.25}},
         "4.00s  Sound Engine on Car at volume 0.25"},
        {{{"t", 5}, {"kind", "click"}, {"obj", "Canvas/InfoBox/OKButton"}, {"accepted", true}},
         "5.00s  Clicked Canvas/InfoBox/OKButton"},
        {{{"t", 5}, {"kind", "click"}, {"obj", "Canvas/Locked"}, {"accepted", false}},
         "5.00s  Click refused by Canvas/Locked"},
        {{{"t", 6}, {"kind", "timescale"}, {"value", 0.0}}, "6.00s  Time scale set to 0"},
        {{{"t", 7}, {"kind", "log"}, {"msg", "Game Over"}, {"level", "info"}}, "7.00s  Log: Game Over"},
        {{{"t", 7}, {"kind", "log"}, {"msg", "Canvas Button: click target is gone"}, {"level", "error"}},
         "7.00s  Error: Canvas Button: click target is gone"},
        {{{"t", 8}, {"kind", "trigger"}, {"obj", "Player"}, {"other", "Door"}, {"phase", "enter"}},
         "8.00s  Player touches Door"},
        {{{"t", 8},
          {"kind", "dump"},
          {"obj", "Player"},
          {"active", true},
          {"pos", {1, 2, 3}},
          {"rot", {0, 90, 0}}},
         "8.00s  Player (shown) at (1, 2, 3), rotation (0, 90, 0)"},
        {{{"t", 9}, {"kind", "share"}, {"action", "android.intent.action.SEND"}, {"type", "text/plain"}},
         "9.00s  Share sheet asked for: android.intent.action.SEND, text/plain"},
        {{{"t", 3.5}, {"kind", "fill"}, {"obj", "SplashCanvas/SplashBar"}, {"fill", 0.5}},
         "3.50s  SplashCanvas/SplashBar filled to 50%"},
        {{{"t", 9.996}, {"kind", "quit"}}, "10.00s  Quit"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        // A new narrator for every case, because a narrator remembers earlier events and one case
        // could otherwise change how the next is told.
        Narrator narrator(out);
        json event = c.event;
        // Adds a field that none of the expected lines mention, which shows that the narrator
        // leaves it out of the sentence.
        event["f"] = 1;
        narrator(event);
        // The whole output is compared, newline included, so an extra line or a missing line end
        // fails too.
        EXPECT_EQ(out.str(), c.line + "\n");
    }
}

// Here one narrator hears a series of events, since these sentences join facts from several of
// them: the level's root coming on with the task text, and the success log with the score stored
// after it.
TEST(Narrator, TellsWhichLevelStartsAndWhichCompletesWithItsScore) {
    std::ostringstream out;
    Narrator narrator(out);
    // The order matters. The same TotalScore key is told plainly at 3 s with 900, before any
    // success is logged, and as the level's completion at 8 s with 1500, after "After Success12".
    const std::vector<json> events = {
        {{"t", 0.0}, {"kind", "active"}, {"obj", "Levels/Level12"}, {"on", true}},
        {{"t", 0.0}, {"kind", "text"}, {"obj", "Canvas/InfoBox/InfoText"}, {"text", "Go to the park."}},
        {{"t", 3.0}, {"kind", "store"}, {"key", "TotalScore"}, {"value", 900}},  // no success yet: plain
        {{"t", 8.0}, {"kind", "log"}, {"msg", "After Success12"}, {"level", "info"}},
        {{"t", 8.0}, {"kind", "store"}, {"key", "TotalScore"}, {"value", 1500}},
    };
    for (const auto& e : events) narrator(e);
    const std::string text = out.str();
    // These checks search for parts of the output, so they leave open what else is told, such as a
    // line for the success log itself.
    EXPECT_NE(text.find("0.00s  Level 12 starts: Go to the park."), std::string::npos) << text;
    EXPECT_NE(text.find("3.00s  Store: TotalScore = 900"), std::string::npos) << text;
    EXPECT_NE(text.find("8.00s  Level 12 complete, score 1500"), std::string::npos) << text;
}

}  // namespace
}  // namespace fd
