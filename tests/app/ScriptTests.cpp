// Script files: every command and both time forms read right, and a bad line is refused by file:line.
#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "support/Recorder.h"

namespace fd {
namespace {

TEST(Script, ReadsEveryCommandWithAbsoluteAndRelativeTimes) {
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
    const Result<Script> r = ParseScript(text, "morning.script", test::TestTypes());
    ASSERT_EQ(r.Error(), "");
    const auto& c = r->commands;
    // Twelve lines less one comment and one blank leave ten commands. This is an ASSERT because
    // the checks below index up to c[9].
    ASSERT_EQ(c.size(), 10u);

    EXPECT_EQ(c[0].action, ScriptAction::Click);
    EXPECT_DOUBLE_EQ(c[0].time, 0.5);
    EXPECT_EQ(c[0].path, "Canvas/InfoBox/OKButton");
    EXPECT_EQ(c[0].line, 3);

    EXPECT_EQ(c[1].action, ScriptAction::Axis);
    // A plus sign adds to the time of the command before: 0.5 + 0.25 = 0.75. The +0 on the next
    // line therefore stays at 0.75, in the same moment.
    EXPECT_DOUBLE_EQ(c[1].time, 0.75);
    EXPECT_EQ(c[1].axis, InputAxis::Horizontal);
    EXPECT_FLOAT_EQ(c[1].value, -0.5f);

    EXPECT_EQ(c[2].action, ScriptAction::Button);
    EXPECT_DOUBLE_EQ(c[2].time, 0.75);
    EXPECT_EQ(c[2].button, InputButton::Jump);
    EXPECT_TRUE(c[2].down);

    EXPECT_EQ(c[3].action, ScriptAction::Key);
    EXPECT_EQ(c[3].key, Key::Space);
    EXPECT_FALSE(c[3].down);

    // The fourth number of place is optional. Left out, yaw stays empty, which is not the same as
    // a yaw of 0; given, as in c[5], it holds the value.
    EXPECT_EQ(c[4].action, ScriptAction::Place);
    EXPECT_EQ(c[4].position, glm::vec3(1.0f, 2.5f, -3.0f));
    EXPECT_FALSE(c[4].yaw);
    EXPECT_DOUBLE_EQ(c[5].time, 3.0);
    ASSERT_TRUE(c[5].yaw);
    EXPECT_FLOAT_EQ(*c[5].yaw, 90.0f);

    // The name is split at the dot, and the operation is looked up while parsing, so a parsed call
    // already carries a non-null op. The argument stays empty for Ping, which takes none.
    EXPECT_EQ(c[6].action, ScriptAction::Call);
    EXPECT_EQ(c[6].typeName, "Recorder");
    ASSERT_NE(c[6].op, nullptr);
    EXPECT_EQ(c[6].op->name, "Count");
    EXPECT_EQ(c[6].arg, 4);
    EXPECT_FALSE(c[7].arg);

    EXPECT_EQ(c[8].action, ScriptAction::Dump);
    // Counted from the call just before it: 3 + 0.5 = 3.5.
    EXPECT_DOUBLE_EQ(c[8].time, 3.5);
    EXPECT_EQ(c[9].action, ScriptAction::Quit);
    EXPECT_EQ(c[9].line, 12);
}

TEST(Script, BadLineIsNamedByFileAndLine) {
    struct Case {
        std::string line;
        std::string message;
    };
    // A row holds the start of the expected message, not always all of it: some stop before the
    // list of names or in the middle of a bracket. Rows must also fit the time of the line before
    // them, which is 1, unless the time is what they test.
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
        {"1e300 quit",
         "bad.script:2: time 1e300 is beyond the latest time a script may use (1000000000 seconds"},
        {"+1e308 quit", "bad.script:2: time +1e308 is beyond the latest time"},
        {"1 place A 1e39 0 0", "bad.script:2: '1e39' is beyond the range of a number here"},
        {"1 place A 0 0 0 -1e39", "bad.script:2: '-1e39' is beyond the range"},
        {"1 axis \"Mouse X 1", "bad.script:2: a quoted name is not closed"},
        {"1 axis \"Mouse\"X 1", "bad.script:2: a quoted name must be followed by a space"},
        {"1 axis \"\" 1", "bad.script:2: unknown axis ''"},
        {"1 axis Throttle 1",
         "bad.script:2: unknown axis 'Throttle' (expected one of Horizontal, Vertical, Mouse X,"},
        {"1 axis Jump 1", "bad.script:2: unknown axis 'Jump'"},
        {"1 button Jmp down", "bad.script:2: unknown button 'Jmp' (expected one of Jump, Sprint,"},
        {"1 button Horizontal down", "bad.script:2: unknown button 'Horizontal'"},
        {"1 axis Mouse X 1", "bad.script:2: axis takes NAME VALUE, got 3 argument(s)"},
        {"1 step", "bad.script:2: step takes DT (seconds per frame), got 0 argument(s)"},
        {"1 step fast", "bad.script:2: step: 'fast' is not a number"},
        {"1 step 0", "bad.script:2: step 0: a frame is more than 0 and at most 1 second"},
        {"1 step 2", "bad.script:2: step 2: a frame is more than 0 and at most 1 second"},
        {"1 end 3", "bad.script:2: end takes no arguments"},
        {"1 pointer", "bad.script:2: pointer takes down|move|up|cancel"},
        {"1 pointer press mouse 1 2",
         "bad.script:2: pointer: expected down, move, up or cancel, got 'press'"},
        {"1 pointer down mouse 1", "bad.script:2: pointer down takes ID X Y, got 2 argument(s)"},
        {"1 pointer move 3 1 2", "bad.script:2: pointer move takes ID X Y DX DY, got 3 argument(s)"},
        {"1 pointer up thumb 1 2", "bad.script:2: pointer up: 'thumb' is not a pointer"},
        {"1 pointer down mouse x 2", "bad.script:2: pointer down: 'x' is not a number"},
        {"1 pointer cancel now", "bad.script:2: pointer cancel takes no arguments"},
        {"1 screen 640", "bad.script:2: screen takes W H (pixels), got 1 argument(s)"},
        {"1 screen 640 0", "bad.script:2: screen: '0' is not a side of 1 to 16384 pixels"},
        {"1 screen wide 360", "bad.script:2: screen: 'wide' is not a side of 1 to 16384 pixels"},
        {"1 axis horizontal 1",  // names are matched as written
         "bad.script:2: unknown axis 'horizontal' (expected one of Horizontal, Vertical, Mouse X, Mouse Y, "
         "CarThrottle, CarSteer)"},
    };
    for (const auto& c : cases) {
        // The click at 1 second is what makes "0.5 click A" go back in time, while rows that start
        // at 1 share its time and are allowed. The quit after the row shows that a good last line
        // does not hide the error.
        const Result<Script> r =
            ParseScript("1 click Canvas/OK\n" + c.line + "\n2 quit\n", "bad.script", test::TestTypes());
        // Searching backwards from position 0 can only match at the very start, so this means
        // "begins with". A line that was wrongly accepted gives an empty error, finds nothing and
        // fails here.
        EXPECT_EQ(r.Error().rfind(c.message, 0), 0u) << c.line << " -> " << r.Error();
    }
}

// Covers two rules. Quotes keep spaces and a hash as part of a name, while a hash straight after
// the closing quote starts a comment. Values outside an axis's range are cut to its limit instead
// of being refused.
TEST(Script, QuotedNamesHoldSpacesAndAxisValuesAreClampedToTheirRange) {
    const Result<Script> r = ParseScript(
        "0 axis \"Mouse X\" 0.25\n"
        "0 axis \"Mouse Y\"\t-2.5   # a comment after a quoted name\n"
        "1 click \"Canvas/Play Button\"\n"
        "1 click \"Shelf/A#B\"# a hash inside quotes is part of the name\n"
        "2 axis Vertical 1e38\n"
        "2 axis Horizontal -7\n"
        "2 axis \"Mouse X\" -1e38\n",
        "quoted.script", test::TestTypes());
    ASSERT_EQ(r.Error(), "");
    const auto& c = r->commands;
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].axis, InputAxis::MouseX);
    EXPECT_FLOAT_EQ(c[0].value, 0.25f);
    EXPECT_EQ(c[1].axis, InputAxis::MouseY);
    EXPECT_FLOAT_EQ(c[1].value, -2.5f) << "a track-pad axis is a drag, not limited to -1..1";
    EXPECT_EQ(c[2].path, "Canvas/Play Button");
    EXPECT_EQ(c[3].path, "Shelf/A#B");
    // 1e38 still fits in a float, so it is read as a number and then cut to 1. The refused 1e39 in
    // the bad-line table does not fit and never gets as far as a limit.
    EXPECT_FLOAT_EQ(c[4].value, 1.0f);
    EXPECT_FLOAT_EQ(c[5].value, -1.0f);
    // The limit is taken from the axis's own declaration, so the check follows along if that limit
    // is changed.
    EXPECT_FLOAT_EQ(c[6].value, -Decl(InputAxis::MouseX).scriptLimit);
}

// Follows one line from text to the world's input: parse, hand the due commands to the world, step
// a frame, then read the axis. The value is checked after the step, as game code would meet it.
TEST(Script, QuotedAxisNameDrivesThatAxis) {
    const Result<Script> r = ParseScript("0 axis \"Mouse X\" 0.75\n", "orbit.script", test::TestTypes());
    ASSERT_EQ(r.Error(), "");
    test::WorldFixture f;
    ScriptPlayer player(r.Value());
    player.RunDue(f.world, 1.0 / 60.0);
    f.Step();
    EXPECT_FLOAT_EQ(f.world.GetInput().GetAxis(InputAxis::MouseX), 0.75f);
    // The player counts commands that failed while playing. A zero here shows the axis line was
    // carried out without complaint.
    EXPECT_EQ(player.Errors(), 0);
}

// A key line must do more than set that key: W also moves the Vertical axis, LeftShift holds
// Sprint and Escape presses Back. Escape goes down and up at time 0, before any frame has run, so
// the press would be lost if only the final state of the key counted.
TEST(Script, KeysActAsTheWindowsKeyboardDoesAndATapWithinAFrameIsOnePress) {
    const Result<Script> r = ParseScript(
        "0 key W down\n0 key LeftShift down\n0 key Escape down\n"
        "0 key Escape up\n",
        "keys.script", test::TestTypes());
    ASSERT_EQ(r.Error(), "");
    test::WorldFixture f;
    ScriptPlayer player(r.Value());
    player.RunDue(f.world, 1.0 / 60.0);
    // All four commands are due at time 0, so one RunDue hands them over before this first frame.
    f.Step();
    // A reference, so the checks after the second step read the input as it is then and not a copy
    // from the first frame.
    const Input& in = f.world.GetInput();
    EXPECT_EQ(in.GetAxis(InputAxis::Vertical), 1.0f) << "W walks";
    EXPECT_TRUE(in.GetButton(InputButton::Sprint));
    EXPECT_TRUE(in.GetKey(Key::LeftShift));
    EXPECT_TRUE(in.GetButtonDown(InputButton::Back)) << "the tap of Escape is seen";
    // No new commands are played before this frame. The press of Back must be gone, or one tap
    // would act twice.
    f.Step();
    EXPECT_FALSE(in.GetButton(InputButton::Back));
    EXPECT_FALSE(in.GetButtonDown(InputButton::Back)) << "once";
}

// The second time is 4e-13 seconds earlier than the first, a gap of rounding size, and is
// accepted. A real step back, such as 0.5 after 1, is refused in the bad-line table. The stored
// times must still never decrease, so the second command may not keep a smaller time than the
// first.
TEST(Script, ATimeAHairBeforeThePreviousLinePlaysWithItAndTimesNeverGoBack) {
    const Result<Script> r =
        ParseScript("1.0000000000004 quit\n1.0 quit\n", "hair.script", test::TestTypes());
    ASSERT_TRUE(r.Error().empty()) << r.Error();
    ASSERT_EQ(r->commands.size(), 2u);
    EXPECT_GE(r->commands[1].time, r->commands[0].time);
}

// With no line before it, the plus sign adds to 0, so +2 means 2 seconds.
TEST(Script, RelativeTimeOfTheFirstLineCountsFromLaunch) {
    const Result<Script> r = ParseScript("+2 quit\n", "s", test::TestTypes());
    ASSERT_EQ(r.Error(), "");
    EXPECT_DOUBLE_EQ(r->commands.at(0).time, 2.0);
}

}  // namespace
}  // namespace fd
