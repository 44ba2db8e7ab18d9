// What a player sees and hears as they use the interface: a button held down looks pressed and a
// tap is heard once; panels open and close with a tween; a screen fades in. Drawing only: what a
// press hits stays put.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/InterfaceSound.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/PanelTween.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/view/FrameHits.h"
#include "engine/view/FrameView.h"
#include "support/Need.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

// Drives a small menu by pointer, by direct presses and by switching objects on and off, and
// compares what BuildFrameView draws before, during and after. A view is a snapshot, so each
// change of state needs a new one, and FrameHits wraps a view to tell the router what lies under
// the pointer. Each WidgetDraw has two rectangles: rect keeps the layout's place and decides
// presses, while drawRect takes the shrinking and tweening. Sounds are checked through the world's
// trace and the SoundsPlayed count.
constexpr glm::ivec2 cScreen{1280, 720};

/// A canvas with a panel holding a button and its label.
struct Menu : WorldFixture {
    Menu() {
        canvas.AddComponent<Canvas>();
        // The tween test measures against this width of 600 and the button's 200.
        Place(panel, canvas, {600, 400});
        panel.AddComponent<ImageWidget>().sprite = {"MenuPanel"};
        Place(button, panel, {200, 60});
        ImageWidget& look = button.AddComponent<ImageWidget>();
        look.sprite = {"Button"};
        // Each colour channel lies between 0 and 1, which leaves room for the held look to go
        // darker and the hovered look lighter. The tests compare red, 0.3 here.
        look.color = {0.3f, 0.5f, 0.8f, 1.0f};
        button.AddComponent<Button>().AddListener([this] { ++presses; });
        Place(label, button, {200, 60});
        label.AddComponent<TextLabel>().text = "Play";
        Step();
    }
    static void Place(SceneObject& o, SceneObject& parent, glm::vec2 size) {
        o.GetTransform().SetParent(&parent.GetTransform());
        o.AddComponent<RectLayout>().size = size;
    }
    // Finds the first widget drawn for an object with the given kind; the kind matters because one
    // object can draw several widgets. The result refers into the view's own list and is good only
    // while that view lives. If nothing matches, the test is marked failed and the first widget
    // stands in, so the list must not be empty.
    const WidgetDraw& Drawn(const FrameView& view, const SceneObject& o, WidgetKind kind = WidgetKind::Image) {
        const auto it = std::find_if(view.widgets.begin(), view.widgets.end(),
                                     [&](const WidgetDraw& w) { return w.object == &o && w.kind == kind; });
        EXPECT_NE(it, view.widgets.end()) << o.Path() << " is not drawn";
        return it == view.widgets.end() ? view.widgets.front() : *it;
    }
    // Counts over the whole trace rather than since the last call, so a test that expects an exact
    // number starts from a fresh Menu.
    int Taps() {
        int n = 0;
        for (const auto& e : world.GetTrace().Events())
            if (e["kind"] == "audio" && e["clip"] == "Tap") ++n;
        return n;
    }

    // The WorldFixture base is built before these members, so world already exists here, and the
    // references are bound before the constructor body uses them. The objects belong to the world.
    SceneObject& canvas = world.CreateObject("Canvas");
    SceneObject& panel = world.CreateObject("Panel");
    SceneObject& button = world.CreateObject("Play");
    SceneObject& label = world.CreateObject("Label");
    PointerRouter router;
    int presses = 0;
};

TEST(PressFeedback, AHeldButtonIsDrawnDarkerAndSmallerWhileWhatItHitsStaysPut) {
    Menu f;
    const FrameView rest = BuildFrameView(f.world, cScreen);
    const WidgetDraw before = f.Drawn(rest, f.button);
    const WidgetDraw labelBefore = f.Drawn(rest, f.label, WidgetKind::Text);
    f.router.Down(FrameHits(rest), cMousePointer, before.rect.Centre());

    // No step runs between the press and this view: the held look is worked out from the button's
    // state when the view is built.
    const FrameView held = BuildFrameView(f.world, cScreen);
    const WidgetDraw& after = f.Drawn(held, f.button);
    EXPECT_LT(after.colour.x, before.colour.x);
    // The button is 200 wide at rest, so it must be drawn less than 194 wide.
    EXPECT_LT(after.drawRect.size.x, before.drawRect.size.x * 0.97f);
    EXPECT_NEAR(after.drawRect.Centre().x, before.drawRect.Centre().x, 0.01f);
    EXPECT_EQ(after.rect.size, before.rect.size) << "a press must land where the layout says";
    const WidgetDraw& labelHeld = f.Drawn(held, f.label, WidgetKind::Text);
    EXPECT_LT(labelHeld.drawRect.size.x, labelBefore.drawRect.size.x) << "the label shrinks with its button";

    f.router.Up(FrameHits(held), cMousePointer, before.rect.Centre());
    const WidgetDraw& released = f.Drawn(BuildFrameView(f.world, cScreen), f.button);
    EXPECT_EQ(released.colour, before.colour);
    EXPECT_EQ(released.drawRect.size, before.drawRect.size);
}

TEST(PressFeedback, SlidingOffLetsTheButtonComeUpAndTheMouseOverItLightsIt) {
    Menu f;
    const FrameView rest = BuildFrameView(f.world, cScreen);
    const WidgetDraw before = f.Drawn(rest, f.button);
    const FrameHits hits(rest);

    f.router.Hover(hits, before.rect.Centre());
    EXPECT_GT(f.Drawn(BuildFrameView(f.world, cScreen), f.button).colour.x, before.colour.x);
    f.router.Hover(hits, {5.0f, 5.0f});
    EXPECT_EQ(f.Drawn(BuildFrameView(f.world, cScreen), f.button).colour, before.colour);

    f.router.Down(hits, cMousePointer, before.rect.Centre());
    f.router.Move(hits, cMousePointer, {5.0f, 5.0f}, {-600.0f, -300.0f});
    // The pointer is still down here. Leaving the button is enough to bring it back to full size,
    // without waiting for the release.
    EXPECT_EQ(f.Drawn(BuildFrameView(f.world, cScreen), f.button).drawRect.size, before.drawRect.size);
    f.router.Up(hits, cMousePointer, {5.0f, 5.0f});
    // A step gives a late press or tap the chance to show before both counts are expected to be
    // zero.
    f.Step();
    EXPECT_EQ(f.presses, 0);
    EXPECT_EQ(f.Taps(), 0) << "a cancelled press is not heard";
}

TEST(PressFeedback, APressIsHeardOnceWhetherOrNotItsBindingsPlayASound) {
    // taps counts only the "Tap" clip, while sounds counts everything played during the press. In
    // the second case the one sound is therefore the listener's own click, and a tap beside it
    // would make two.
    struct Case {
        const char* what;
        bool bindingPlays;
        bool interactable;
        int taps;
        int sounds;
    };
    const Case cases[] = {
        {"a silent binding: the tap", false, true, 1, 1},
        {"a binding with its own click: no tap beside it", true, true, 0, 1},
        {"a refused press: nothing", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Menu for each case keeps listeners and trace events of one case out of the next.
        Menu f;
        AudioSource& source = f.panel.AddComponent<AudioSource>();
        // Menu's own listener only adds to a counter, so without this one the button's bindings
        // are silent.
        if (c.bindingPlays) Need<Button>(f.button).AddListener([&] { source.PlayOneShot({"ButtonClick", 0.1f}); });
        Need<Button>(f.button).interactable = c.interactable;
        const std::uint64_t before = SoundsPlayed(f.world);
        Need<Button>(f.button).Press();
        EXPECT_EQ(f.Taps(), c.taps);
        EXPECT_EQ(SoundsPlayed(f.world) - before, static_cast<std::uint64_t>(c.sounds));
    }
}

TEST(PressFeedback, ASilencedButtonPlaysNoTap) {
    Menu f;
    Need<Button>(f.button).tapSound = {};
    // The press must be accepted; a refused one would also give zero taps and prove nothing about
    // the sound.
    EXPECT_TRUE(Need<Button>(f.button).Press());
    EXPECT_EQ(f.Taps(), 0);
}

TEST(PanelTweenDrawing, APanelGrowsInWhenShownAndIsDrawnClosingWithoutTakingPresses) {
    Menu f;
    PanelTween& tween = f.panel.AddComponent<PanelTween>();
    tween.duration = 0.2f;
    tween.fromScale = 0.8f;
    f.panel.SetActive(false);
    // Longer than the 0.2 s tween, so the closing is over before the panel is shown again and the
    // opening starts from its beginning.
    f.StepSeconds(0.5);
    f.panel.SetActive(true);
    // Built before any step, so the tween stands at its start: 600 * 0.8 = 480 wide and fully
    // transparent.
    const FrameView opening = BuildFrameView(f.world, cScreen);
    const WidgetDraw start = f.Drawn(opening, f.panel);
    EXPECT_NEAR(start.drawRect.size.x, 480.0f, 1.0f) << "drawn at fromScale";
    EXPECT_NEAR(start.colour.w, 0.0f, 0.01f);
    EXPECT_EQ(start.rect.size.x, 600.0f);
    EXPECT_EQ(HitTest(opening, start.rect.Centre()).button, &Need<Button>(f.button)) << "it takes presses at once";

    // Halfway through the 0.2 s. Only the bounds are checked, which leaves the shape of the easing
    // free.
    f.StepSeconds(0.1);
    const WidgetDraw mid = f.Drawn(BuildFrameView(f.world, cScreen), f.panel);
    EXPECT_GT(mid.drawRect.size.x, 480.0f);
    EXPECT_LT(mid.drawRect.size.x, 600.0f);
    const WidgetDraw& midButton = f.Drawn(BuildFrameView(f.world, cScreen), f.button);
    EXPECT_LT(midButton.drawRect.size.x, 200.0f) << "what is on the panel tweens with it";
    // 0.25 s in all, past the tween's end, so the size and alpha must be exactly the settled ones.
    f.StepSeconds(0.15);
    const WidgetDraw settled = f.Drawn(BuildFrameView(f.world, cScreen), f.panel);
    EXPECT_EQ(settled.drawRect.size.x, 600.0f);
    EXPECT_EQ(settled.colour.w, 1.0f);

    f.panel.SetActive(false);
    // A quarter of the way into closing: the panel is inactive already but must still be drawn.
    f.StepSeconds(0.05);
    const FrameView closing = BuildFrameView(f.world, cScreen);
    const WidgetDraw shut = f.Drawn(closing, f.panel);
    EXPECT_LT(shut.drawRect.size.x, 600.0f);
    EXPECT_FALSE(shut.blocksPresses);
    EXPECT_EQ(FrameHits(closing).WidgetAt(shut.rect.Centre()), nullptr) << "a closing panel takes no press";
    // 0.25 s since it was switched off, so the closing is over and the panel must leave the list.
    f.StepSeconds(0.2);
    const FrameView gone = BuildFrameView(f.world, cScreen);
    EXPECT_TRUE(std::none_of(gone.widgets.begin(), gone.widgets.end(),
                             [&](const WidgetDraw& w) { return w.object == &f.panel; }));
}

TEST(PanelTweenDrawing, AClosingPanelDrawsOnlyWhatWasShowingInIt) {
    Menu f;
    f.panel.AddComponent<PanelTween>();
    f.StepSeconds(0.5);
    // The button goes off just before its panel, with no step between. The closing picture must
    // leave it out, and with it the label, which is its child.
    f.button.SetActive(false);
    f.panel.SetActive(false);
    const FrameView closing = BuildFrameView(f.world, cScreen);
    EXPECT_TRUE(std::any_of(closing.widgets.begin(), closing.widgets.end(),
                            [&](const WidgetDraw& w) { return w.object == &f.panel; }));
    EXPECT_TRUE(std::none_of(closing.widgets.begin(), closing.widgets.end(),
                             [&](const WidgetDraw& w) { return w.object == &f.button || w.object == &f.label; }));
}

TEST(ScreenFade, ACanvasFadesInOverItsTimeAndItsTextsKeepTheirGround) {
    Menu f;
    f.canvas.SetActive(false);
    // Set while the canvas is off, so the switch-on below already finds the fade time.
    Need<Canvas>(f.canvas).fadeIn = 0.3f;
    f.Step();
    f.canvas.SetActive(true);
    const FrameView first = BuildFrameView(f.world, cScreen);
    EXPECT_LT(f.Drawn(first, f.panel).colour.w, 0.05f);
    // A second menu without this fade time gives the label's normal look. The draw is returned by
    // value because that menu and its view end with the lambda; only plain values are read from it
    // later.
    const WidgetDraw settledLabel = [&] {
        Menu g;
        return g.Drawn(BuildFrameView(g.world, cScreen), g.label, WidgetKind::Text);
    }();
    // A third of the 0.3 s fade. A linear fade would give an alpha near 0.33, inside the loose
    // bounds below.
    f.StepSeconds(0.1);
    const FrameView mid = BuildFrameView(f.world, cScreen);
    const float midAlpha = f.Drawn(mid, f.panel).colour.w;
    EXPECT_GT(midAlpha, 0.2f);
    EXPECT_LT(midAlpha, 1.0f);
    const WidgetDraw& label = f.Drawn(mid, f.label, WidgetKind::Text);
    // Alpha is left out of the comparison, since it is the part that is meant to change.
    EXPECT_EQ(glm::vec3(label.colour), glm::vec3(settledLabel.colour)) << "the text does not flip while fading";
    EXPECT_EQ(label.outlined, settledLabel.outlined);
    // 0.4 s after the canvas came on, past the end of the fade.
    f.StepSeconds(0.3);
    EXPECT_EQ(f.Drawn(BuildFrameView(f.world, cScreen), f.panel).colour.w, 1.0f);
}

}  // namespace
}  // namespace fd::test
