// The task line on the gameplay scene: hidden while the task panel is open, the level's task small at
// the top once it is confirmed, clear of every other control, and gone under the success panel.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/view/FrameView.h"
#include "game/level/GameManager.h"
#include "game/level/TaskLine.h"
#include "support/GameFixture.h"

namespace fd::test {
namespace {

const WidgetDraw* LineIn(const FrameView& view) {
    for (const WidgetDraw& w : view.widgets)
        if (w.kind == WidgetKind::Text && w.object->GetComponent<TaskLine>()) return &w;
    return nullptr;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

TEST(TaskLine, AfterTheTaskPanelsOkTheTaskStaysSmallAtTheTopClearOfTheControls) {
    for (int level : {0, 5, 9, 14}) {
        SCOPED_TRACE(level);
        GameFixture f;
        f.StartLevel(level);
        f.StepSeconds(0.5);
        const glm::ivec2 screen(1280, 720);
        ASSERT_TRUE(f.Active("Canvas/InfoBox"));
        EXPECT_EQ(LineIn(BuildFrameView(f.world, screen)), nullptr) << "not while the panel shows it";

        f.Press("Canvas/InfoBox/OKButton");
        f.StepSeconds(1.0);
        const FrameView view = BuildFrameView(f.world, screen);
        const WidgetDraw* line = LineIn(view);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text, f.Comp<TextLabel>("Canvas/InfoBox/InfoText").Text());
        EXPECT_LT(line->rect.Max().y, 720.0f * 0.25f) << "at the top";
        EXPECT_LT(line->fontPixels, f.Comp<TextLabel>("Canvas/InfoBox/InfoText").fontSize);
        // Nothing else of the display shares its place: no button, no touch control, no picture (an
        // interstitial's card covers the whole screen for a moment; it is not part of the display).
        for (const WidgetDraw& w : view.widgets)
            if (w.object != line->object && w.kind != WidgetKind::Icon && w.colour.w > 0.05f &&
                w.object->Path().rfind("AdManager/", 0) != 0) {
                EXPECT_FALSE(Overlap(line->rect, w.rect)) << w.object->Path();
            }
    }
}

TEST(TaskLine, TheSuccessPanelHidesIt) {
    GameFixture f;
    f.StartLevel(0);
    f.StepSeconds(0.5);
    f.Press("Canvas/InfoBox/OKButton");
    f.StepSeconds(0.5);
    ASSERT_TRUE(f.Comp<TaskLine>("Canvas/TaskLine").Showing());
    f.Obj("Canvas/SuccessBox").SetActive(true);
    f.Step();
    EXPECT_FALSE(f.Comp<TaskLine>("Canvas/TaskLine").Showing());
    EXPECT_EQ(LineIn(BuildFrameView(f.world, {1280, 720})), nullptr);
}

}  // namespace
}  // namespace fd::test
