// Widget rectangles for different screen sizes: anchors, pivots, offsets and nesting.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/view/ScreenLayout.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

// Builds small canvas trees in a WorldFixture, resolves their objects with ResolveRect for a given
// screen size and compares the results in screen pixels. A table drives the single-widget cases,
// with a new world per row so that no row sees another's objects. The later tests nest a layout
// inside a panel through a group that has none, and probe the edges of a ScreenRect directly.
// Anchors, pivots and offsets count y upwards while resolved rectangles count it downwards, so
// expected y values are flipped.
struct LayoutCase {
    const char* what;
    glm::ivec2 screen;
    glm::vec2 anchor, pivot, offset, size;
    glm::vec2 min, extent;  // expected, screen pixels, y down
};

// The scale is the smaller of width / 1280 and height / 720. In the phone row that is min(0.5,
// 0.667) = 0.5, so 900 x 120 becomes 450 x 60. The anchor puts the centre at x 320 and y 480 * (1
// - 0.8) = 96, which gives the top-left corner (95, 66).
TEST(ScreenLayout, ARectLandsWhereItsAnchorPivotAndOffsetPutItForEachScreenSize) {
    const LayoutCase cases[] = {
        {"centred on the reference screen",
         {1280, 720},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {540, 310},
         {200, 100}},
        {"top-left corner, pivot at its own top-left",
         {1280, 720},
         {0, 1},
         {0, 1},
         {0, 0},
         {100, 50},
         {0, 0},
         {100, 50}},
        {"offset is y up: +20 moves it up the screen",
         {1280, 720},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, 20},
         {100, 100},
         {620, 290},
         {100, 100}},
        {"twice the reference size doubles sizes and offsets",
         {2560, 1440},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, 20},
         {100, 100},
         {1240, 580},
         {200, 200}},
        {"a wider screen keeps the scale and puts a right anchor at its right edge",
         {2560, 720},
         {1, 0},
         {1, 0},
         {0, 0},
         {100, 40},
         {2460, 680},
         {100, 40}},
        {"a small phone screen scales by its smaller ratio",
         {640, 480},
         {0.5f, 0.8f},
         {0.5f, 0.5f},
         {0, 0},
         {900, 120},
         {95, 66},
         {450, 60}},
    };
    for (const auto& c : cases) {
        WorldFixture f;
        SceneObject& canvas = f.world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& o = f.world.CreateObject("W", &canvas.GetTransform());
        auto& l = o.AddComponent<RectLayout>();
        l.anchor = c.anchor;
        l.pivot = c.pivot;
        l.offset = c.offset;
        l.size = c.size;
        const ScreenRect r = ResolveRect(o, c.screen);
        EXPECT_NEAR(r.min.x, c.min.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.min.y, c.min.y, 1e-3f) << c.what;
        EXPECT_NEAR(r.size.x, c.extent.x, 1e-3f) << c.what;
        EXPECT_NEAR(r.size.y, c.extent.y, 1e-3f) << c.what;
    }
}

TEST(ScreenLayout, AChildIsPlacedInsideItsParentAndAnObjectWithoutLayoutSharesItsParentsRect) {
    WorldFixture f;
    SceneObject& canvas = f.world.CreateObject("Canvas");
    SceneObject& panel = f.world.CreateObject("Panel", &canvas.GetTransform());
    auto& pl = panel.AddComponent<RectLayout>();
    pl.size = {900, 520};  // centred: (190, 100) .. (1090, 620)
    SceneObject& group = f.world.CreateObject("Group", &panel.GetTransform());
    SceneObject& ok = f.world.CreateObject("OK", &group.GetTransform());
    auto& ol = ok.AddComponent<RectLayout>();
    ol.anchor = {0.5f, 0.15f};
    ol.size = {220, 64};

    // Group has no RectLayout, so it passes the panel's rectangle on unchanged, and OK's anchor is
    // measured against the panel and not the screen.
    const ScreenRect g = ResolveRect(group, {1280, 720});
    EXPECT_EQ(g.min, glm::vec2(190, 100));
    EXPECT_EQ(g.size, glm::vec2(900, 520));
    const ScreenRect r = ResolveRect(ok, {1280, 720});
    // Anchor 0.15 up the panel is 78 px above its bottom edge at y 620: centre y 542.
    EXPECT_NEAR(r.Centre().x, 640.0f, 1e-3f);
    EXPECT_NEAR(r.Centre().y, 542.0f, 1e-3f);
    EXPECT_EQ(ResolveRect(canvas, {800, 600}).size, glm::vec2(800, 600));
}

// The rectangle spans x from 10 to 40 and y from 20 to 60. Its minimum edges belong to it and its
// maximum edges do not, so a point at x 40 is left to a neighbour that starts there.
TEST(ScreenLayout, ContainsIsHalfOpenSoNeighboursNeverShareAPoint) {
    const ScreenRect r{{10, 20}, {30, 40}};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.9f, 30}));
}

}  // namespace
}  // namespace fd::test
