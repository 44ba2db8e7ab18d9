// The window's debug overlay, built over a level's frame without a window.
#include <gtest/gtest.h>

#include <optional>

#include "app/App.h"
#include "app/DebugOverlay.h"
#include "app/FrameProfiler.h"
#include "engine/ui/Button.h"
#include "engine/view/FrameView.h"
#include "engine/view/ScreenLayout.h"
#include "support/TempDir.h"

namespace fd::test {
namespace {

/// The text of the overlay's first text widget that starts with `prefix`; empty when none does.
std::string OverlayText(const FrameView& view, std::size_t from, const std::string& prefix) {
    for (std::size_t i = from; i < view.widgets.size(); ++i)
        if (view.widgets[i].kind == WidgetKind::Text && view.widgets[i].text.rfind(prefix, 0) == 0)
            return view.widgets[i].text;
    return {};
}

TEST(DebugOverlay, OverLevelFiveItShowsTheFramesTheObjectUnderThePointerTheLitStepAndTheTrace) {
    TempDir dir("fd_overlay");
    FrameProfiler profiler;
    AppOptions options;
    options.firstScene = "MainScene";
    options.dataDir = dir.path;
    options.settings = {{"Level", 5}};
    options.profiler = &profiler;
    Result<std::unique_ptr<App>> launch = App::Launch(options);
    ASSERT_TRUE(launch) << launch.Error();
    World& world = launch.Value()->GetWorld();
    DebugOverlay overlay;
    overlay.Attach(world, &profiler);
    for (int i = 0; i < 20; ++i) launch.Value()->Frame(1.0f / 60.0f);

    const glm::ivec2 screen(1280, 720);
    FrameView view = BuildFrameView(world, screen);
    const std::size_t gameWidgets = view.widgets.size();
    SceneObject* ok = world.Find("Canvas/InfoBox/OKButton");
    ASSERT_NE(ok, nullptr);
    const glm::vec2 point = ResolveRect(*ok, screen).Centre();
    overlay.AddTo(view, world, point);
    ASSERT_GT(view.widgets.size(), gameWidgets);

    const std::string head = OverlayText(view, gameWidgets, "fps ");
    // Twenty ticks make nineteen whole frames: the last one's draw and wait are still to come.
    EXPECT_NE(head.find("(last 19)"), std::string::npos) << head;
    const std::string under = OverlayText(view, gameWidgets, "under the pointer: ");
    EXPECT_EQ(under.rfind("under the pointer: Canvas/InfoBox/OKButton", 0), 0u) << under;
    EXPECT_NE(under.find("\n  RectLayout\n    anchor = "), std::string::npos) << under;
    EXPECT_EQ(OverlayText(view, gameWidgets, "lit step: ").rfind("lit step: Levels/Level05/GetIn\n", 0), 0u);
    const std::string tail = OverlayText(view, gameWidgets, "trace (last 8):");
    EXPECT_EQ(std::count(tail.begin(), tail.end(), '\n'), 8) << tail;
    EXPECT_NE(tail.find("\"f\":20"), std::string::npos) << "the newest lines are this frame's: " << tail;
    // Over everything, and taking no presses: the button under it is still the one pressed.
    EXPECT_EQ(HitTest(view, point).button, ok->GetComponent<Button>());
}

TEST(DebugOverlay, ThePointerOverTheWorldPicksTheNearestMeshOnTheCameraRay) {
    TempDir dir("fd_overlay_pick");
    AppOptions options;
    options.firstScene = "MainScene";
    options.dataDir = dir.path;
    options.settings = {{"Level", 5}};
    Result<std::unique_ptr<App>> launch = App::Launch(options);
    ASSERT_TRUE(launch) << launch.Error();
    World& world = launch.Value()->GetWorld();
    launch.Value()->Frame(1.0f / 60.0f);
    FrameView view = BuildFrameView(world, {1280, 720});
    view.widgets.clear();  // the world alone
    ASSERT_FALSE(view.meshes.empty());
    // Project a drawn mesh's origin that the camera sees to the screen; the pick there is a mesh.
    DebugOverlay overlay;
    std::optional<glm::vec2> point;
    for (const MeshDraw& m : view.meshes) {
        const glm::vec4 clip = view.camera.projection * view.camera.view * m.model * glm::vec4(0, 0, 0, 1);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        if (clip.w <= 0.0f || glm::any(glm::greaterThan(glm::abs(ndc), glm::vec2(0.9f)))) continue;
        point = glm::vec2((ndc.x + 1.0f) * 640.0f, (1.0f - ndc.y) * 360.0f);
        break;
    }
    ASSERT_TRUE(point) << "the camera sees a mesh";
    const SceneObject* picked = overlay.ObjectUnder(view, *point);
    ASSERT_NE(picked, nullptr);
    bool drawn = false;
    for (const MeshDraw& m : view.meshes) drawn = drawn || m.object == picked;
    EXPECT_TRUE(drawn);
    EXPECT_EQ(overlay.ObjectUnder(view, {-1e6f, -1e6f}), nullptr) << "nothing off the screen";
    EXPECT_EQ(DebugOverlay::Describe(*picked).rfind(picked->Path(), 0), 0u);
}

}  // namespace
}  // namespace fd::test
