// The layout holds at a phone's shapes as at the reference screen: on the gameplay HUD and each
// front-end screen, every control a player can press lies wholly on the screen and none overlaps
// another, at 1280 x 720, portrait 720 x 1280 and wide 2400 x 1080.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/PointerRouter.h"
#include "engine/view/FrameView.h"
#include "packages/touch/TouchPad.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

struct Shape {
    const char* name;
    glm::ivec2 screen;
};
constexpr Shape cShapes[] = {{"reference", {1280, 720}}, {"portrait", {720, 1280}}, {"wide", {2400, 1080}}};

struct Screen {
    const char* name;
    std::function<void(GameFixture&)> open;
};

void PressOk(GameFixture& f) {
    f.Press("Canvas/InfoBox/OKButton");
    f.StepSeconds(3.0);  // the interstitial shown as play starts closes by itself
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"menu", [](GameFixture& f) { f.Load("MainMenu"); f.StepSeconds(8.0); }},
        {"settings", [](GameFixture& f) {
             f.Load("MainMenu");
             f.StepSeconds(8.0);
             f.Press("MainCanvas/SettingsButton");
             f.StepSeconds(0.5);
         }},
        {"exit popup", [](GameFixture& f) {
             f.Load("MainMenu");
             f.StepSeconds(8.0);
             f.Press("MainCanvas/ExitButton");
             f.StepSeconds(3.0);  // the interstitial it shows closes by itself
         }},
        {"mode selection", [](GameFixture& f) { f.Load("ModeSelection"); f.StepSeconds(0.5); }},
        {"level grid", [](GameFixture& f) {
             f.store.SetInt("SavedLevel", 3);
             f.Load("LevelSelector");
             f.StepSeconds(0.5);
         }},
        {"shop", [](GameFixture& f) { f.Load("Inappurchase"); f.StepSeconds(0.5); }},
        {"task panel", [](GameFixture& f) { f.StartLevel(0); f.StepSeconds(0.5); }},
        {"walking HUD", [](GameFixture& f) { f.StartLevel(0); f.StepSeconds(0.5); PressOk(f); }},
        {"driving HUD", [](GameFixture& f) { f.StartLevel(5); f.StepSeconds(0.5); PressOk(f); }},
    };
    return screens;
}

/// The controls a player can press: the widgets that take presses and whose own press target (a
/// button, a touch control) is the one a press at their middle reaches. The look pad is the ground the
/// other controls stand on, not a control beside them. Beside them, the displays that share the
/// screen's edges with them: the score's and the coins' badges and the map.
struct Control {
    std::string path;
    ScreenRect rect;
};

std::vector<Control> Controls(const FrameView& view) {
    std::vector<Control> controls;
    for (const WidgetDraw& w : view.widgets) {
        if (w.kind != WidgetKind::Image || !w.blocksPresses || w.colour.w <= 0.0f) continue;
        if (w.sprite == "ScoreBadge" || w.sprite == "MiniMap") {
            if (HitTest(view, w.rect.Centre()).widget == w.object) controls.push_back({w.object->Path(), w.rect});
            continue;
        }
        bool ownTarget = false;
        for (const auto& c : w.object->Components())
            ownTarget = ownTarget || dynamic_cast<const PointerTarget*>(c.get()) != nullptr;
        if (!ownTarget || w.object->GetComponent<TouchPad>()) continue;
        const Hit hit = HitTest(view, w.rect.Centre());
        if (FindPointerTarget(hit.widget) != FindPointerTarget(w.object)) continue;  // covered by another
        controls.push_back({w.object->Path(), w.rect});
    }
    return controls;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    constexpr float cTouch = 0.5f;  // edges that meet are neighbours, not an overlap
    return a.min.x + cTouch < b.Max().x && b.min.x + cTouch < a.Max().x && a.min.y + cTouch < b.Max().y &&
           b.min.y + cTouch < a.Max().y;
}

TEST(PhoneLayout, EveryControlIsOnTheScreenAndNoneOverlapsAnotherAtEachShape) {
    for (const Screen& s : Screens()) {
        GameFixture f;
        s.open(f);
        for (const Shape& shape : cShapes) {
            SCOPED_TRACE(std::string(s.name) + " at " + shape.name);
            const FrameView view = BuildFrameView(f.world, shape.screen);
            const std::vector<Control> controls = Controls(view);
            EXPECT_GE(controls.size(), 1u) << "nothing to press";
            const glm::vec2 screen(shape.screen);
            for (const Control& c : controls) {
                EXPECT_GE(c.rect.min.x, -0.5f) << c.path;
                EXPECT_GE(c.rect.min.y, -0.5f) << c.path;
                EXPECT_LE(c.rect.Max().x, screen.x + 0.5f) << c.path;
                EXPECT_LE(c.rect.Max().y, screen.y + 0.5f) << c.path;
            }
            for (std::size_t i = 0; i < controls.size(); ++i)
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(Overlap(controls[i].rect, controls[j].rect))
                        << controls[i].path << " and " << controls[j].path;
        }
    }
}

}  // namespace
}  // namespace fd::test
