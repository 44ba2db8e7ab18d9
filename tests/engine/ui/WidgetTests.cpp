// Buttons refused under a switched-off canvas group, and a bar's fill amount as the trace tells it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageFade.h"
#include "engine/ui/ImageWidget.h"
#include "support/Need.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

// Drives UI widgets in a small world and judges them by return values, listener counts and the
// trace, which is kept in memory where a test reads it back. Menu nests a Button two levels below
// a CanvasGroup, so a refused press has to come from a distant ancestor. The fill tests gather the
// traced amounts through FillLines, and the fade test steps world time while an ImageFade drives
// the alpha of the ImageWidget beside it.
struct Menu : WorldFixture {
    Menu() {
        world.GetTrace().SetKeepInMemory(true);
        root.AddComponent<CanvasGroup>();
        panel.GetTransform().SetParent(&root.GetTransform());
        button.GetTransform().SetParent(&panel.GetTransform());
        // The listener keeps a pointer to this fixture, so a Menu has to stay where it was built.
        button.AddComponent<Button>().AddListener([this] { ++presses; });
    }
    Button& Btn() { return Need<Button>(button); }
    CanvasGroup& Group() { return Need<CanvasGroup>(root); }

    // These initialisers run after the WorldFixture base is built and before the constructor body,
    // so the objects exist when the body parents them.
    SceneObject& root = world.CreateObject("Menu");
    SceneObject& panel = world.CreateObject("Panel");
    SceneObject& button = world.CreateObject("Play");
    int presses = 0;
};

TEST(CanvasGroupBlocking, AButtonAnywhereUnderANonInteractableGroupIsRefused) {
    struct Case {
        const char* name;
        bool groupInteractable;
        bool groupEnabled;
        bool accepted;
    };
    // The last row keeps the flag false but disables the group, which shows that a disabled group
    // has no say.
    const Case cases[] = {
        {"interactable group", true, true, true},
        {"non-interactable group", false, true, false},
        {"disabled non-interactable group", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu f;
        f.Group().interactable = c.groupInteractable;
        f.Group().SetEnabled(c.groupEnabled);
        EXPECT_EQ(f.Btn().Press(), c.accepted);
        EXPECT_EQ(f.presses, c.accepted ? 1 : 0);
        // The click line (an accepted press is followed by its tap sound).
        const auto& events = f.world.GetTrace().Events();
        const auto click = std::find_if(events.rbegin(), events.rend(),
                                        [](const auto& e) { return e["kind"] == "click"; });
        // Stops the test when no click was traced, because dereferencing rend() below would be
        // undefined.
        ASSERT_NE(click, events.rend());
        EXPECT_EQ((*click)["obj"], "Menu/Panel/Play");
        // A refused press is traced as well, with accepted set to false.
        EXPECT_EQ((*click)["accepted"], c.accepted);
    }
}

TEST(CanvasGroupBlocking, AButtonOutsideTheGroupStillWorksAndTheGroupCanBeSwitchedBackOn) {
    Menu f;
    SceneObject& exitPanel = f.world.CreateObject("ExitPanel");
    int noPresses = 0;
    exitPanel.AddComponent<Button>().AddListener([&] { ++noPresses; });
    f.Group().interactable = false;
    EXPECT_FALSE(f.Btn().Press());
    EXPECT_TRUE(Need<Button>(exitPanel).Press());
    f.Group().interactable = true;
    EXPECT_TRUE(f.Btn().Press());
    EXPECT_EQ(noPresses, 1);
    EXPECT_EQ(f.presses, 1);
}

std::vector<double> FillLines(World& world) {
    std::vector<double> fills;
    for (const auto& e : world.GetTrace().Events())
        if (e["kind"] == "fill") fills.push_back(e["fill"].get<double>());
    return fills;
}

TEST(ImageFill, ABarFillingFrameByFrameIsTracedAtEachTenthAndAtBothEnds) {
    WorldFixture f;
    f.world.GetTrace().SetKeepInMemory(true);
    ImageWidget& bar = f.world.CreateObject("Bar").AddComponent<ImageWidget>();
    // A new bar is full, so going to empty is a change and gives the first line.
    bar.SetFillAmount(0.0f);
    for (int i = 1; i <= 100; ++i) bar.SetFillAmount(static_cast<float>(i) * 0.01f);
    const std::vector<double> fills = FillLines(f.world);
    // One line for 0.0 and ten for 0.1 up to 1.0 make eleven, so index 5 holds 0.5.
    ASSERT_EQ(fills.size(), 11u);
    EXPECT_EQ(fills.front(), 0.0);
    EXPECT_NEAR(fills[5], 0.5, 1e-6);
    EXPECT_EQ(fills.back(), 1.0);
    EXPECT_EQ(f.world.GetTrace().Events().front()["obj"], "Bar");
}

TEST(ImageFill, OutOfRangeValuesAreClampedAndAnUnchangedValueIsNotTraced) {
    WorldFixture f;
    f.world.GetTrace().SetKeepInMemory(true);
    ImageWidget& bar = f.world.CreateObject("Bar").AddComponent<ImageWidget>();
    bar.SetFillAmount(1.5f);  // already full: no change
    EXPECT_EQ(bar.fillAmount, 1.0f);
    bar.SetFillAmount(-2.0f);
    EXPECT_EQ(bar.fillAmount, 0.0f);
    // 1.5 is clamped to the 1.0 already held and leaves no line; -2 is clamped to 0 and leaves
    // one.
    EXPECT_EQ(FillLines(f.world), std::vector<double>{0.0});
}

TEST(ImageFade, EachShowingStartsDarkAndClearsOverItsTimeThenHoldsAndHoldsAtTimeScaleZero) {
    WorldFixture f;
    f.dt = 0.05f;
    SceneObject& fade = f.world.CreateObject("Fade");
    fade.SetActive(false);
    ImageWidget& image = fade.AddComponent<ImageWidget>();
    image.color = {0.1f, 0.2f, 0.3f, 1.0f};
    ImageFade& curve = fade.AddComponent<ImageFade>();
    curve.from = 0.8f;
    curve.to = 0.0f;
    curve.duration = 1.0f;
    for (int showing = 0; showing < 2; ++showing) {
        fade.SetActive(true);
        EXPECT_FLOAT_EQ(image.color.w, 0.8f) << "showing " << showing;
        f.StepSeconds(0.5);
        EXPECT_GT(image.color.w, 0.0f);
        // A straight line from 0.8 to 0 would stand at 0.4 after half the duration, so a lower
        // value proves the easing.
        EXPECT_LT(image.color.w, 0.4f) << "eased: most of the way clear at half time";
        f.world.SetTimeScale(0.0f);
        const float held = image.color.w;
        f.StepSeconds(0.5);
        EXPECT_FLOAT_EQ(image.color.w, held);
        f.world.SetTimeScale(1.0f);
        // The running time comes to 0.5 + 0.6 = 1.1 s, past the 1 s duration, since the stretch at
        // time scale zero does not count.
        f.StepSeconds(0.6);
        EXPECT_FLOAT_EQ(image.color.w, 0.0f);
        EXPECT_FLOAT_EQ(image.color.x, 0.1f) << "only the alpha is written";
        fade.SetActive(false);
        f.Step();
    }
}

}  // namespace
}  // namespace fd::test
