// Every button of every scene answers a player's finger: it looks pressed while held and a tap on it
// is heard. The walk reads the committed scene files, so a generator that leaves a button without a
// picture to press, without a pressed look or silent fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/PointerRouter.h"
#include "engine/view/FrameHits.h"
#include "engine/view/FrameView.h"
#include "packages/touch/TouchButton.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

constexpr glm::ivec2 cScreen{1280, 720};

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(FD_CONTENT_DIR) / "scenes")) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".scene.json";
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Seconds after its load at which a scene shows the buttons a player first meets (the menu's
/// splash takes seven).
double SettleSeconds(const std::string& scene) {
    return scene == "MainMenu" ? 8.0 : 0.5;
}

struct SceneButtons {
    std::vector<Button*> buttons;
    std::vector<TouchButton*> touch;
};

SceneButtons AllButtons(World& world) {
    SceneButtons all;
    world.ForEachObject([&](SceneObject& o) {
        for (Button* b : o.GetComponents<Button>()) all.buttons.push_back(b);
        for (TouchButton* t : o.GetComponents<TouchButton>()) all.touch.push_back(t);
    });
    return all;
}

/// The drawn rectangle of `o`'s picture in `view`, or nothing.
std::optional<ScreenRect> DrawnPicture(const FrameView& view, const SceneObject& o) {
    for (const WidgetDraw& w : view.widgets)
        if (w.object == &o && w.kind == WidgetKind::Image) return w.drawRect;
    return std::nullopt;
}

int AudioLines(World& world, std::size_t from) {
    const auto& events = world.GetTrace().Events();
    int n = 0;
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i]["kind"] == "audio") ++n;
    return n;
}

class EveryScene : public ::testing::TestWithParam<std::string> {};

// Each button and touch button wherever it sits (shown or not yet): a picture of its own to look
// pressed with, a pressed look that differs from its rest, and a tap to be heard.
TEST_P(EveryScene, EveryButtonHasAPictureAPressedLookAndATapSound) {
    GameFixture f;
    f.Load(GetParam());
    const SceneButtons all = AllButtons(f.world);
    for (const Button* b : all.buttons) {
        SCOPED_TRACE(b->Object().Path());
        EXPECT_NE(b->Object().GetComponent<ImageWidget>(), nullptr) << "nothing to draw pressed";
        EXPECT_LT(b->pressedScale, 0.99f);
        EXPECT_NE(b->pressedTint, glm::vec4(1.0f));
        EXPECT_TRUE(static_cast<bool>(b->tapSound)) << "a silent button";
        EXPECT_GT(b->tapVolume, 0.0f);
    }
    for (const TouchButton* t : all.touch) {
        SCOPED_TRACE(t->Object().Path());
        EXPECT_NE(t->Object().GetComponent<ImageWidget>(), nullptr);
        EXPECT_LT(t->pressedScale, 0.99f);
        EXPECT_TRUE(static_cast<bool>(t->tapSound));
    }
}

// The buttons a player meets first in each scene, each held down through the pointer router as the
// window's mouse is and let go over it: drawn smaller and darker while held, and one frame later the
// press is heard (its tap, or the click sound its behaviour plays). The scene is loaded afresh for
// each, as a press may open a panel or leave the scene.
TEST_P(EveryScene, TheButtonsOnScreenLookPressedWhileHeldAndATapIsHeard) {
    const std::string scene = GetParam();
    std::size_t pressed = 0;
    bool any = false;
    for (std::size_t index = 0;; ++index) {
        GameFixture f;
        f.Load(scene);
        f.StepSeconds(SettleSeconds(scene));
        const FrameView rest = BuildFrameView(f.world, cScreen);
        std::vector<Button*> onScreen;
        any = any || !AllButtons(f.world).buttons.empty();
        for (Button* b : AllButtons(f.world).buttons)
            if (b->IsActiveAndEnabled() && b->interactable && HitTest(rest, ResolveRect(b->Object(), cScreen).Centre()).button == b)
                onScreen.push_back(b);
        if (index >= onScreen.size()) break;
        Button& b = *onScreen[index];
        SCOPED_TRACE(b.Object().Path());
        const glm::vec2 middle = ResolveRect(b.Object(), cScreen).Centre();
        const auto before = DrawnPicture(rest, b.Object());
        ASSERT_TRUE(before.has_value());
        const glm::vec4 restColour = [&] {
            for (const WidgetDraw& w : rest.widgets)
                if (w.object == &b.Object() && w.kind == WidgetKind::Image) return w.colour;
            return glm::vec4(0.0f);
        }();

        PointerRouter router;
        router.Down(FrameHits(rest), cMousePointer, middle);
        const FrameView held = BuildFrameView(f.world, cScreen);
        const auto during = DrawnPicture(held, b.Object());
        ASSERT_TRUE(during.has_value());
        EXPECT_LT(during->size.x, before->size.x) << "not drawn pressed";
        for (const WidgetDraw& w : held.widgets) {
            if (w.object != &b.Object() || w.kind != WidgetKind::Image) continue;
            EXPECT_LT(w.colour.x + w.colour.y + w.colour.z, restColour.x + restColour.y + restColour.z + 1e-4f)
                << "not tinted";
        }
        const std::size_t mark = f.world.GetTrace().Events().size();
        router.Up(FrameHits(held), cMousePointer, middle);
        f.Step();
        EXPECT_GE(AudioLines(f.world, mark), 1) << "the press was not heard";
        ++pressed;
    }
    if (any && scene != "Loading") {
        EXPECT_GT(pressed, 0u) << "no button on screen to press";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, ::testing::ValuesIn(SceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace fd::test
