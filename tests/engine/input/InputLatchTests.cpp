// A press shorter than a frame: the next frame sees it down once, the one after sees it let go.
#include <gtest/gtest.h>

#include "engine/input/InputFeed.h"

namespace fd::test {
namespace {

// Presses and releases are written to an Input between calls to BeginFrame, and the three flags a
// game would read are compared as one value. A press that comes and goes between two frames must
// still last for one frame, with its release put off to the next. The later tests limit that
// delay: a new press cancels it, and a key already seen down is released without it.
struct Seen {
    bool held, down, up;
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen KeySeen(const Input& in, Key k) {
    return {in.GetKey(k), in.GetKeyDown(k), in.GetKeyUp(k)};
}
Seen ButtonSeen(const Input& in, InputButton b) {
    return {in.GetButton(b), in.GetButtonDown(b), in.GetButtonUp(b)};
}

TEST(InputLatch, AKeyTappedBetweenTwoFramesIsSeenOnceThenLetGo) {
    Input in;
    in.SetKey(Key::Escape, true);
    in.SetKey(Key::Escape, false);
    in.BeginFrame();
    EXPECT_EQ(KeySeen(in, Key::Escape), (Seen{true, true, false}));
    in.BeginFrame();
    EXPECT_EQ(KeySeen(in, Key::Escape), (Seen{false, false, true}));
    in.BeginFrame();
    // A third frame shows that the delayed release is reported once and leaves nothing behind.
    EXPECT_EQ(KeySeen(in, Key::Escape), (Seen{false, false, false}));
}

TEST(InputLatch, AButtonTappedThroughTheKeyboardIsOneBackPress) {
    Input in;
    InputFeed feed;
    feed.Key(in, Key::Escape, true);
    feed.Key(in, Key::Escape, false);
    int downs = 0, held = 0;
    // Counting over five frames catches a press that repeats or comes late, which a single read
    // would miss.
    for (int frame = 0; frame < 5; ++frame) {
        in.BeginFrame();
        downs += in.GetButtonDown(InputButton::Back);
        held += in.GetButton(InputButton::Back);
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(held, 1) << "held for the one frame that saw it";
    EXPECT_FALSE(in.GetButtonUp(InputButton::Back)) << "its release was seen frames ago";
}

TEST(InputLatch, PressedAgainBeforeTheFrameAKeyStaysDown) {
    Input in;
    in.SetButton(InputButton::Jump, true);
    in.SetButton(InputButton::Jump, false);
    in.SetButton(InputButton::Jump, true);
    in.BeginFrame();
    // The second frame matters: a release left over from the first tap would show here, as it does
    // after a lone tap.
    in.BeginFrame();
    EXPECT_EQ(ButtonSeen(in, InputButton::Jump), (Seen{true, false, false})) << "no late release";
}

TEST(InputLatch, AHeldKeyReleasedBetweenFramesIsLetGoAtOnce) {
    Input in;
    in.SetButton(InputButton::Sprint, true);
    // The press is seen by this frame, so the release has nothing to wait for and shows in the
    // very next one.
    in.BeginFrame();
    in.SetButton(InputButton::Sprint, false);
    in.BeginFrame();
    EXPECT_EQ(ButtonSeen(in, InputButton::Sprint), (Seen{false, false, true}));
}

}  // namespace
}  // namespace fd::test
