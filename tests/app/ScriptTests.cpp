// Script files: every command and both time forms read right, and a bad line is refused by file:line.
#include <gtest/gtest.h>

#include "app/Script.h"
#include "engine/core/Reflection.h"
#include "support/Recorder.h"

namespace fd {
namespace {

TEST(Script, ReadsEveryCommandWithAbsoluteAndRelativeTimes) {
    test::RegisterTestTypes();
    const char* text =
        "# a morning\n"
        "\n"
        "0.5 click Canvas/InfoBox/OKButton   # the bell\n"
        "+0.25 axis Horizontal -0.5\n"
        "+0 button Jump down\n"
        "1 key Space up\n"
        "2 place Player 1 2.5 -3\n"
        "+1 place Player 0 0 0 90\n"
        "3 call GameController Recorder.Count 4\n"
        "3 call GameController Recorder.Ping\n"
        "+0.5 dump Player\n"
        "10 quit\n";
    const ScriptResult r = ParseScript(text, "morning.script");
    ASSERT_EQ(r.error, "");
    const auto& c = r.script.commands;
    ASSERT_EQ(c.size(), 10u);

    EXPECT_EQ(c[0].action, ScriptAction::Click);
    EXPECT_DOUBLE_EQ(c[0].time, 0.5);
    EXPECT_EQ(c[0].path, "Canvas/InfoBox/OKButton");
    EXPECT_EQ(c[0].line, 3);

    EXPECT_EQ(c[1].action, ScriptAction::Axis);
    EXPECT_DOUBLE_EQ(c[1].time, 0.75);
    EXPECT_EQ(c[1].name, "Horizontal");
    EXPECT_FLOAT_EQ(c[1].value, -0.5f);

    EXPECT_EQ(c[2].action, ScriptAction::Button);
    EXPECT_DOUBLE_EQ(c[2].time, 0.75);
    EXPECT_TRUE(c[2].down);

    EXPECT_EQ(c[3].action, ScriptAction::Key);
    EXPECT_EQ(c[3].key, Key::Space);
    EXPECT_FALSE(c[3].down);

    EXPECT_EQ(c[4].action, ScriptAction::Place);
    EXPECT_EQ(c[4].position, glm::vec3(1.0f, 2.5f, -3.0f));
    EXPECT_FALSE(c[4].yaw);
    EXPECT_DOUBLE_EQ(c[5].time, 3.0);
    ASSERT_TRUE(c[5].yaw);
    EXPECT_FLOAT_EQ(*c[5].yaw, 90.0f);

    EXPECT_EQ(c[6].action, ScriptAction::Call);
    EXPECT_EQ(c[6].typeName, "Recorder");
    ASSERT_NE(c[6].op, nullptr);
    EXPECT_EQ(c[6].op->name, "Count");
    EXPECT_EQ(c[6].arg, 4);
    EXPECT_FALSE(c[7].arg);

    EXPECT_EQ(c[8].action, ScriptAction::Dump);
    EXPECT_DOUBLE_EQ(c[8].time, 3.5);
    EXPECT_EQ(c[9].action, ScriptAction::Quit);
    EXPECT_EQ(c[9].line, 12);
}

TEST(Script, BadLineIsNamedByFileAndLine) {
    test::RegisterTestTypes();
    struct Case {
        std::string line;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"1 jump Player", "bad.script:2: unknown command 'jump'"},
        {"1", "bad.script:2: expected TIME COMMAND"},
        {"soon click A", "bad.script:2: 'soon' is not a time"},
        {"-1 click A", "bad.script:2: time -1 is negative"},
        {"0.5 click A", "bad.script:2: time 0.5 is before the previous line's time"},
        {"1 click", "bad.script:2: click takes PATH or X Y, got 0 argument(s)"},
        {"1 click A B", "bad.script:2: click X Y: 'A' is not a number"},
        {"1 click 10 -5", "bad.script:2: click X Y: a screen point is never negative"},
        {"1 click A B C", "bad.script:2: click takes PATH or X Y, got 3 argument(s)"},
        {"1 axis Horizontal", "bad.script:2: axis takes NAME VALUE"},
        {"1 axis Horizontal left", "bad.script:2: 'left' is not a number"},
        {"1 button Jump pressed", "bad.script:2: expected down or up, got 'pressed'"},
        {"1 key Hyper down", "bad.script:2: unknown key name 'Hyper'"},
        {"1 place A 1 2", "bad.script:2: place takes PATH X Y Z [YAW]"},
        {"1 place A 1 two 3", "bad.script:2: 'two' is not a number"},
        {"1 place A 1 2 3 north", "bad.script:2: 'north' is not a number"},
        {"1 call A Count", "bad.script:2: 'Count' is not Type.Operation"},
        {"1 call A Nobody.Count 1", "bad.script:2: unknown component type 'Nobody'"},
        {"1 call A Recorder.Shout", "bad.script:2: Recorder has no operation 'Shout'"},
        {"1 call A Recorder.Count", "bad.script:2: Recorder.Count takes an int argument"},
        {"1 call A Recorder.Ping 3", "bad.script:2: Recorder.Ping takes no argument"},
        {"1 call A Recorder.Count x", "bad.script:2: 'x' is not a 32-bit integer"},
        {"1 dump", "bad.script:2: dump takes PATH"},
        {"1 quit now", "bad.script:2: quit takes no arguments"},
    };
    for (const auto& c : cases) {
        const ScriptResult r = ParseScript("1 click Canvas/OK\n" + c.line + "\n2 quit\n", "bad.script");
        EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << c.line << " -> " << r.error;
        EXPECT_TRUE(r.script.commands.empty()) << "a bad script plays nothing";
    }
}

TEST(Script, RelativeTimeOfTheFirstLineCountsFromLaunch) {
    const ScriptResult r = ParseScript("+2 quit\n", "s");
    ASSERT_EQ(r.error, "");
    EXPECT_DOUBLE_EQ(r.script.commands.at(0).time, 2.0);
}

}  // namespace
}  // namespace fd
