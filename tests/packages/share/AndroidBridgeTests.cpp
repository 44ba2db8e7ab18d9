// The share bridge stand-in: the send action is traced with its action and type, and anything the bridge
// does not know is an error naming it, never a share that seemed to happen.
#include <gtest/gtest.h>

#include <stdexcept>

#include "packages/share/AndroidBridge.h"
#include "support/Recorder.h"

namespace fd::share {
namespace {

// Goes through the calls of an Android share: build an intent, set its action and type, fetch the
// current activity from the player class and start it with the intent. The first test judges the
// result by the world's trace, which is told to keep events in memory before the bridge is used.
// The second makes one wrong call per case and looks for the offending name in the exception's
// text.
TEST(ShareBridge, StartingTheSendIntentTracesItsActionAndType) {
    test::WorldFixture f;
    f.world.GetTrace().SetKeepInMemory(true);
    JavaObject intent(f.world, std::string(cIntentClass));
    // The constant is looked up by its field name, and the trace below must show the value behind
    // it, not the text "ACTION_SEND".
    intent.Call("setAction", JavaClass(f.world, std::string(cIntentClass)).GetStaticText("ACTION_SEND"));
    intent.Call("setType", std::string("text/plain"));
    EXPECT_TRUE(f.world.GetTrace().Events().empty()) << "nothing happens before the activity starts it";
    JavaClass(f.world, std::string(cPlayerClass))
        .GetStaticObject("currentActivity")
        .Call("startActivity", intent);
    const auto& events = f.world.GetTrace().Events();
    // An assertion, because indexing events[0] below needs an event to be there.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["kind"], "share");
    EXPECT_EQ(events[0]["action"], "android.intent.action.SEND");
    EXPECT_EQ(events[0]["type"], "text/plain");
}

TEST(ShareBridge, UnknownClassesFieldsAndMethodsAreErrorsThatNameThem) {
    test::WorldFixture f;
    struct Case {
        const char* name;
        std::function<void()> call;
        // Text that the exception's message must contain.
        const char* named;
    };
    const Case cases[] = {
        {"class", [&] { JavaObject(f.world, "android.content.Intnet"); }, "android.content.Intnet"},
        {"static text", [&] { JavaClass(f.world, std::string(cIntentClass)).GetStaticText("ACTION_VIEW"); },
         "ACTION_VIEW"},
        {"static object",
         [&] { JavaClass(f.world, "android.app.Activity").GetStaticObject("currentActivity"); },
         "currentActivity"},
        {"intent method",
         [&] { JavaObject(f.world, std::string(cIntentClass)).Call("putExtra", std::string("x")); },
         "putExtra"},
        {"activity method",
         [&] {
             JavaObject intent(f.world, std::string(cIntentClass));
             JavaClass(f.world, std::string(cPlayerClass))
                 .GetStaticObject("currentActivity")
                 .Call("finish", intent);
         },
         "finish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached only when the call returns normally; without it a call that was silently
            // accepted would pass. An exception of a type other than invalid_argument is not
            // caught here and also fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace fd::share
