// The interface's look in the draw list: which images are rounded and shadowed and which stay
// square, an IconMark's icon over its button, outlined texts over the 3D view, and the icon table.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconMark.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/view/FrameView.h"
#include "engine/view/IconAtlas.h"
#include "engine/view/WidgetStyle.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

// Checks how widgets are styled at three levels: LookOf called directly with a sprite name and a
// rectangle, whole views built from small canvases, and the icon table that IconAtlas reads. The
// view tests pick widgets by index, relying on a parent being drawn before its children and
// siblings in the order they were created. A bare canvas adds no widget of its own.
constexpr glm::ivec2 cScreen{1280, 720};

TEST(WidgetLook, ButtonsAndPanelsAreRoundedAndShadowedWhatShowsAPictureStaysSquare) {
    // sprite, size, button and inset go into LookOf; rounded and shadowed say whether the corner
    // and the shadow it returns must be above zero.
    struct Case {
        const char* sprite;
        glm::vec2 size;
        bool button, inset;
        bool rounded, shadowed;
    };
    const Case cases[] = {
        {"Button", {220, 64}, true, false, true, true},
        {"TaskPanel", {900, 520}, false, false, true, true},
        {"LevelLock", {150, 100}, true, false, true, true},
        {"Joystick", {220, 220}, false, false, true, false},  // rounded, nothing under it to shade
        {"MiniMap", {200, 200}, false, true, false, false},   // a camera's picture
        {"Promo0", {200, 200}, true, true, false, false},     // any image a camera draws into
        {"Bar", {800, 32}, false, false, false, false},       // its fill must end where its amount says
        {"BarBack", {800, 32}, false, false, false, false},
        {"MenuBackground", {1280, 720}, false, false, false, false},  // covers the screen
    };
    for (const Case& c : cases) {
        const WidgetLook look = LookOf(c.sprite, {{10, 10}, c.size}, cScreen, c.button, c.inset);
        EXPECT_EQ(look.corner > 0.0f, c.rounded) << c.sprite;
        EXPECT_EQ(look.shadow > 0.0f, c.shadowed) << c.sprite;
        // A corner larger than half the shorter side would overlap its neighbour. For the 220 by
        // 64 button the limit is 32.
        EXPECT_LE(look.corner, std::min(c.size.x, c.size.y) * 0.5f) << c.sprite;
    }
    // A thin button is a pill, not a shape with crossed corners; on a bigger screen the corners grow.
    EXPECT_FLOAT_EQ(LookOf("Button", {{0, 0}, {200, 10}}, cScreen, true, false).corner, 5.0f);
    // Rectangle and screen are both doubled, so this is the same button at twice the scale and its
    // corner must be exactly twice as large.
    EXPECT_FLOAT_EQ(LookOf("Button", {{0, 0}, {440, 128}}, {2560, 1440}, true, false).corner,
                    2.0f * LookOf("Button", {{0, 0}, {220, 64}}, cScreen, true, false).corner);
}

TEST(WidgetLook, AnIconMarkPaintsItsIconOverItsButtonAndPassesPressesToIt) {
    WorldFixture f;
    SceneObject& canvas = f.world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& b = f.world.CreateObject("Pause", &canvas.GetTransform());
    b.AddComponent<RectLayout>().size = {100, 80};
    b.AddComponent<ImageWidget>().sprite = {"Button"};
    b.AddComponent<Button>();
    auto& mark = b.AddComponent<IconMark>();
    mark.sprite = {"IconPause"};
    mark.size = 40;
    mark.offset = {-20, 10};                                       // left and up of the middle
    const FrameView view = BuildFrameView(f.world, {2560, 1440});  // twice the reference size
    // The button's image and the mark's icon. The Button component itself draws nothing.
    ASSERT_EQ(view.widgets.size(), 2u);
    const WidgetDraw& icon = view.widgets[1];
    EXPECT_EQ(icon.kind, WidgetKind::Icon);
    EXPECT_EQ(icon.sprite, "IconPause");
    // The mark sits on the button's own object, so the two widgets share it and differ in kind.
    EXPECT_EQ(icon.object, &b);
    const glm::vec2 middle = view.widgets[0].rect.Centre();
    // The screen is at twice the reference size, so the mark's 40 becomes 80.
    EXPECT_EQ(icon.rect.size, glm::vec2(80, 80));
    // The offset doubles as well, and its vertical part changes sign: up is positive in the
    // offset, while screen y grows downwards. So {-20, 10} becomes (-40, -20).
    EXPECT_EQ(icon.rect.Centre(), middle + glm::vec2(-40, -20));
    EXPECT_EQ(icon.corner, 0.0f);
    // The button covers 200 by 160 pixels here, so the icon's centre lies within it and the press
    // must reach the button through the icon.
    EXPECT_EQ(HitTest(view, icon.rect.Centre()).button, b.GetComponent<Button>());

    // A hidden button hides its mark; a disabled mark leaves the button alone.
    mark.SetEnabled(false);
    EXPECT_EQ(BuildFrameView(f.world, cScreen).widgets.size(), 1u);
}

TEST(WidgetLook, TextOverTheViewIsOutlinedTextOnAnImageIsNot) {
    WorldFixture f;
    SceneObject& canvas = f.world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& score = f.world.CreateObject("Score", &canvas.GetTransform());
    score.AddComponent<RectLayout>().size = {100, 40};
    score.AddComponent<TextLabel>().text = "0";
    SceneObject& panel = f.world.CreateObject("Panel", &canvas.GetTransform());
    panel.AddComponent<RectLayout>().size = {400, 200};
    panel.AddComponent<ImageWidget>();
    // Being a child of the panel puts this text over the panel's image, while the score hangs
    // straight from the canvas with no image behind it.
    SceneObject& words = f.world.CreateObject("Words", &panel.GetTransform());
    words.AddComponent<TextLabel>().text = "On the panel";
    const FrameView view = BuildFrameView(f.world, cScreen);
    // In order: score, panel, words. The panel counts although its image was given no sprite.
    ASSERT_EQ(view.widgets.size(), 3u);
    EXPECT_TRUE(view.widgets[0].outlined);
    EXPECT_FALSE(view.widgets[2].outlined);
}

TEST(IconAtlas, ReadsTheCommittedTableAndRefusesBadOnesKeepingNothing) {
    // One atlas is used for the whole test, because the last part depends on what an earlier load
    // left in it.
    IconAtlas atlas;
    // An empty error text means the load succeeded.
    ASSERT_EQ(atlas.LoadFile(FD_CONTENT_DIR "/ui/icons.json").Error(), "");
    for (const char* name :
         {"IconPause", "IconHelp", "IconHome", "IconReplay", "IconNext", "IconLock", "IconCoin", "IconStar",
          "IconHorn", "IconPedals", "IconSettings", "IconSoundOn", "IconSoundOff", "IconShare", "IconShop"})
        EXPECT_NE(atlas.Find(name), nullptr) << name;
    // A name that is not in the table gives null, even if it is a sprite used elsewhere.
    EXPECT_EQ(atlas.Find("Button"), nullptr);
    EXPECT_EQ(atlas.Image().filename(), "icons.png");

    ASSERT_EQ(
        atlas.LoadText(R"({"image": "a.png", "size": [128, 64], "icons": {"A": [64, 0, 64, 64]}})", "t.json")
            .Error(),
        "");
    // Find gives the place as fractions of the picture, origin first and then size. On a 128 by 64
    // picture, [64, 0, 64, 64] becomes 64/128, 0/64, 64/128 and 64/64.
    EXPECT_EQ(*atlas.Find("A"), glm::vec4(0.5f, 0.0f, 0.5f, 1.0f));
    struct Bad {
        const char* text;
        const char* error;
    };
    // Each text is turned down for a different reason, and the message starts with the name passed
    // to LoadText. In the last one the icon would end at 32 + 64 = 96, beyond the picture's width
    // of 64.
    const Bad bad[] = {
        {"{", "t.json: not valid JSON"},
        {R"({"size": [1, 1], "icons": {}})",
         "t.json: expected an object with \"image\", \"size\" and \"icons\""},
        {R"({"image": "a.png", "size": [0, 64], "icons": {}})",
         "t.json: \"size\" must be [width, height] in whole pixels above 0"},
        {R"({"image": "a.png", "size": [64, 64], "icons": []})",
         "t.json: \"icons\" must be an object of names to [x, y, w, h]"},
        {R"({"image": "a.png", "size": [64, 64], "icons": {"B": [0, 0, 64]}})",
         "t.json: icon 'B': expected [x, y, w, h]"},
        {R"({"image": "a.png", "size": [64, 64], "icons": {"B": [0, 0, 64.5, 64]}})",
         "t.json: icon 'B': expected whole pixels"},
        {R"({"image": "a.png", "size": [64, 64], "icons": {"B": [32, 0, 64, 64]}})",
         "t.json: icon 'B': [32,0,64,64] is not inside the picture's [64,64]"},
    };
    for (const Bad& b : bad) {
        EXPECT_EQ(atlas.LoadText(b.text, "t.json").Error(), b.error) << b.text;
        // Looked up again after each refusal: a failed load must leave the last good table in
        // place and not empty or half replace it.
        EXPECT_NE(atlas.Find("A"), nullptr) << "the table read before stays";
    }
}

}  // namespace
}  // namespace fd::test
