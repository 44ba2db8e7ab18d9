// The frame's draw list: which camera draws, which meshes and widgets are painted, in what order,
// in what colour; and where a press on the screen lands.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <optional>

#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/view/FrameView.h"
#include "engine/view/SpritePalette.h"
#include "support/Need.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

// Builds small worlds, turns them into a FrameView with BuildFrameView and reads the cameras,
// meshes and widgets it lists. A view shows the world as it stood when built, so tests build
// another after changing something. Ui supplies canvases, images and labels; Presses extends it
// with overlapping buttons and sends points through HitTest. ActiveCamera is also asked directly,
// and SpritePalette is tested both as a source of colours for the view and as a loader of text.
constexpr glm::ivec2 cScreen{1280, 720};

struct Ui : WorldFixture {
    SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        SceneObject& o = world.CreateObject(name);
        o.AddComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // The anchor is a fraction of the parent's rectangle with y running upwards, while screen
    // points have y running down. An anchor of {0.5, 0.2} in a 400 high parent therefore puts the
    // centre 80 above the parent's bottom edge.
    SceneObject& Image(const std::string& name, SceneObject& parent, glm::vec2 size,
                       glm::vec2 anchor = {0.5f, 0.5f}, const std::string& sprite = "") {
        SceneObject& o = world.CreateObject(name, &parent.GetTransform());
        auto& l = o.AddComponent<RectLayout>();
        l.size = size;
        l.anchor = anchor;
        o.AddComponent<ImageWidget>().sprite = {sprite};
        return o;
    }
    // The label gets no RectLayout of its own, yet it is still painted and can be hit at its
    // parent's centre. The component is returned so that a test can go on to change its text or
    // font size.
    TextLabel& Label(SceneObject& parent, const std::string& text) {
        SceneObject& o = world.CreateObject("Label", &parent.GetTransform());
        auto& t = o.AddComponent<TextLabel>();
        t.text = text;
        return t;
    }
    std::vector<std::string> Painted() const {
        std::vector<std::string> names;
        // The range binds to a member of the temporary view, which keeps the whole view alive for
        // the loop. The paths are copied out as strings, so nothing returned points into it.
        for (const auto& w : BuildFrameView(world, cScreen).widgets)
            names.push_back(w.object->Path() + (w.kind == WidgetKind::Text ? ":text" : ""));
        return names;
    }
};

TEST(FrameView, CanvasesPaintInSortOrderAndWidgetsInSceneOrderParentsFirst) {
    Ui f;
    // Created first but sorted at 5, so its banner has to come last; creation order alone would
    // put it first.
    SceneObject& top = f.MakeCanvas("Top", 5);
    SceneObject& back = f.MakeCanvas("Back", 0);
    SceneObject& panel = f.Image("Panel", back, {400, 300});
    SceneObject& ok = f.Image("OK", panel, {100, 40});
    f.Label(ok, "OK");
    f.Image("Banner", top, {300, 50});
    // Ties with Back at sort order 0, and the canvas created earlier is painted first.
    SceneObject& same = f.MakeCanvas("AlsoBack", 0);
    f.Image("Hint", same, {10, 10});
    EXPECT_EQ(f.Painted(),
              (std::vector<std::string>{"Back/Panel", "Back/Panel/OK", "Back/Panel/OK/Label:text",
                                        "AlsoBack/Hint", "Top/Banner"}));
}

TEST(FrameView, HiddenThingsAreNotPainted) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // scene through the arguments alone.
        void (*hide)(SceneObject& canvas, SceneObject& nested, SceneObject& image, TextLabel& label);
        std::vector<std::string> painted;
    };
    const Case cases[] = {
        {"all showing",
         [](SceneObject&, SceneObject&, SceneObject&, TextLabel&) {},
         {"C/Nested/Img", "C/Nested/Img/Label:text"}},
        {"an inactive object hides its children too",
         [](SceneObject&, SceneObject&, SceneObject& img, TextLabel&) { img.SetActive(false); },
         {}},
        {"a disabled image still lets its label show",
         [](SceneObject&, SceneObject&, SceneObject& img, TextLabel&) {
             img.GetComponent<ImageWidget>()->SetEnabled(false);
         },
         {"C/Nested/Img/Label:text"}},
        {"an empty text paints nothing",
         [](SceneObject&, SceneObject&, SceneObject&, TextLabel& l) { l.text.clear(); },
         {"C/Nested/Img"}},
        {"a disabled nested canvas hides what is under it",
         [](SceneObject&, SceneObject& nested, SceneObject&, TextLabel&) {
             nested.GetComponent<Canvas>()->SetEnabled(false);
         },
         {}},
        {"a disabled root canvas paints nothing",
         [](SceneObject& c, SceneObject&, SceneObject&, TextLabel&) {
             c.GetComponent<Canvas>()->SetEnabled(false);
         },
         {}},
    };
    for (const auto& c : cases) {
        Ui f;
        SceneObject& canvas = f.MakeCanvas("C");
        SceneObject& nested = f.world.CreateObject("Nested", &canvas.GetTransform());
        // A canvas inside a canvas is painted as part of the outer one, and the path still starts
        // at C.
        nested.AddComponent<Canvas>();
        SceneObject& img = f.Image("Img", nested, {50, 50});
        TextLabel& label = f.Label(img, "Hello");
        // Hiding comes after the whole tree is built, so each row differs from the first by a
        // single change to a fresh scene.
        c.hide(canvas, nested, img, label);
        EXPECT_EQ(f.Painted(), c.painted) << c.what;
    }
}

TEST(FrameView, WidgetsOutsideAnyCanvasAreNotPainted) {
    Ui f;
    SceneObject& loose = f.world.CreateObject("Loose");
    // The image has its layout and widget as usual, so the missing canvas above it is the one
    // reason it is not painted.
    f.Image("Img", loose, {50, 50});
    EXPECT_TRUE(f.Painted().empty());
}

TEST(FrameView, ImagesTakeSpriteColourTimesTheirOwnAndFillShortensThemFromTheLeft) {
    Ui f;
    SpritePalette palette;
    palette.Set("Bar", {0.2f, 0.8f, 0.4f, 1.0f});
    SceneObject& canvas = f.MakeCanvas("C");
    SceneObject& bar = f.Image("Bar", canvas, {400, 20}, {0.5f, 0.5f}, "Bar");
    auto* image = bar.GetComponent<ImageWidget>();
    // Colours multiply component by component: 0.2 * 0.5 gives the red of 0.1 expected below,
    // while green, blue and alpha are multiplied by 1 and stay as the palette has them.
    image->color = {0.5f, 1.0f, 1.0f, 1.0f};
    // A quarter of the 400 wide bar leaves 100 to draw.
    image->SetFillAmount(0.25f);
    SceneObject& group = f.world.CreateObject("Faded", &canvas.GetTransform());
    // The group's alpha multiplies into the widgets below it: the plain image is white at alpha 1
    // and comes out at 0.5.
    group.AddComponent<CanvasGroup>().alpha = 0.5f;
    f.Image("Plain", group, {10, 10});

    const FrameView view = BuildFrameView(f.world, cScreen, &palette);
    ASSERT_EQ(view.widgets.size(), 2u);
    const WidgetDraw& b = view.widgets[0];
    EXPECT_EQ(b.colour, glm::vec4(0.1f, 0.8f, 0.4f, 1.0f));
    // The layout rectangle keeps its full width; the fill shortens drawRect alone. The equal min
    // corners show that the cut is taken from the right end.
    EXPECT_EQ(b.rect.size, glm::vec2(400, 20));
    EXPECT_EQ(b.drawRect.min, b.rect.min);
    EXPECT_EQ(b.drawRect.size, glm::vec2(100, 20));
    EXPECT_EQ(view.widgets[1].colour, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST(FrameView, TextIsDarkOnLightGroundAndLightOnDarkOrNoGroundAndScalesWithTheScreen) {
    Ui f;
    SpritePalette palette;
    palette.Set("Light", {0.95f, 0.93f, 0.85f, 1.0f});
    palette.Set("Dark", {0.1f, 0.2f, 0.5f, 1.0f});
    SceneObject& canvas = f.MakeCanvas("C");
    f.Label(f.Image("OnLight", canvas, {200, 50}, {0.2f, 0.5f}, "Light"), "a").fontSize = 30;
    f.Label(f.Image("OnDark", canvas, {200, 50}, {0.8f, 0.5f}, "Dark"), "b");
    SceneObject& faint = f.Image("Faint", canvas, {200, 50}, {0.5f, 0.9f}, "Light");
    faint.GetComponent<ImageWidget>()->color.w = 0.1f;  // too faint to count as the ground
    f.Label(faint, "c");
    // A backdrop that is a sibling painted first, with a title over it: the title is judged by it.
    SceneObject& screen = f.MakeCanvas("Screen", 1);
    f.Image("Backdrop", screen, {1280, 720}, {0.5f, 0.5f}, "Light");
    SceneObject& title = f.world.CreateObject("Title", &screen.GetTransform());
    title.AddComponent<RectLayout>().size = {600, 80};
    title.AddComponent<TextLabel>().text = "d";

    // Twice 1280x720 in both directions, so the layout scale is 2 and a font size of 30 becomes 60
    // pixels.
    const FrameView view = BuildFrameView(f.world, {2560, 1440}, &palette);
    // The pointers lead into view.widgets, so the view has to outlive this map and its widget list
    // must not change.
    std::map<std::string, const WidgetDraw*> texts;
    for (const auto& w : view.widgets)
        if (w.kind == WidgetKind::Text) texts[w.text] = &w;
    // Indexing a std::map with a missing key inserts a null pointer, which the lines below would
    // dereference, so the test has to stop here if a text was not painted.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_LT(texts["a"]->colour.x, 0.2f);
    EXPECT_GT(texts["b"]->colour.x, 0.9f);
    EXPECT_GT(texts["c"]->colour.x, 0.9f);
    EXPECT_LT(texts["d"]->colour.x, 0.2f);
    EXPECT_FLOAT_EQ(texts["a"]->fontPixels, 60.0f);
}

TEST(FrameView, TheEnabledCameraOnAnActiveObjectWithTheHighestDepthDraws) {
    WorldFixture f;
    // A world without cameras gives null, which callers have to expect.
    EXPECT_EQ(ActiveCamera(f.world), nullptr);
    Camera& low = f.world.CreateObject("Low").AddComponent<Camera>();
    SceneObject& highObject = f.world.CreateObject("High");
    Camera& high = highObject.AddComponent<Camera>();
    high.depth = 3;
    Camera& disabled = f.world.CreateObject("Disabled").AddComponent<Camera>();
    // The greatest depth of the four, so this camera would win if a disabled one were still
    // counted.
    disabled.depth = 9;
    disabled.SetEnabled(false);
    Camera& sameDepth = f.world.CreateObject("SameDepth").AddComponent<Camera>();
    // Ties with High at depth 3. The camera created earlier wins the tie, so this one comes into
    // play once High is switched off.
    sameDepth.depth = 3;

    EXPECT_EQ(ActiveCamera(f.world), &high);
    // The winners are taken out one by one, by an inactive object first and by a disabled
    // component next, so both ways of switching a camera off are covered.
    highObject.SetActive(false);
    EXPECT_EQ(ActiveCamera(f.world), &sameDepth);
    sameDepth.SetEnabled(false);
    EXPECT_EQ(ActiveCamera(f.world), &low);
}

TEST(FrameView, ACameraGivenAnImageDrawsIntoItAndIsNeverTheScreensCamera) {
    Ui f;
    SceneObject& canvas = f.MakeCanvas("Canvas");
    SceneObject& map = f.Image("Map", canvas, {200, 100}, {0.9f, 0.85f});
    f.Image("Other", canvas, {50, 50});
    Camera& screen = f.world.CreateObject("Screen").AddComponent<Camera>();
    SceneObject& above = f.world.CreateObject("Above");
    above.GetTransform().SetPosition({3, 30, 4});
    above.GetTransform().SetEulerAngles({90, 0, 0});  // straight down
    Camera& mapCamera = above.AddComponent<Camera>();
    mapCamera.depth = 5;  // deeper than the screen's: still not the screen's camera
    mapCamera.targetImage = &map;

    // Two kinds of absence are kept apart: nullopt means that no widget of that name was painted,
    // while a value whose camera is null means a painted widget that no camera draws into. The
    // ViewCamera is returned by value because the view it comes from is a temporary.
    const auto insetOf = [&](const std::string& name) -> std::optional<ViewCamera> {
        for (const WidgetDraw& w : BuildFrameView(f.world, cScreen).widgets)
            if (w.object->Name() == name) return w.inset;
        return std::nullopt;
    };
    FrameView view = BuildFrameView(f.world, cScreen);
    EXPECT_EQ(view.camera.camera, &screen);
    const std::optional<ViewCamera> inset = insetOf("Map");
    ASSERT_TRUE(inset.has_value());
    EXPECT_EQ(inset->camera, &mapCamera);
    ASSERT_TRUE(insetOf("Other").has_value());
    EXPECT_EQ(insetOf("Other")->camera, nullptr);
    // The point under the camera is the middle of the map; the map's aspect is the image's (2:1).
    auto project = [&](glm::vec3 p) {
        // Dividing by w turns clip coordinates into the -1..1 range, in which the middle of the
        // image is (0, 0).
        const glm::vec4 clip = inset->projection * inset->view * glm::vec4(p, 1.0f);
        return glm::vec2(clip) / clip.w;
    };
    EXPECT_NEAR(glm::length(project({3, 0, 4})), 0.0f, 1e-5f);
    const glm::vec2 east = project({4, 0, 4}), north = project({3, 0, 5});
    EXPECT_GT(east.x, 0.0f);
    EXPECT_GT(north.y, 0.0f) << "north is up on the map";
    // Both points lie one unit from the centre. The image is 200 by 100, so the same distance
    // covers twice as large a share of its height as of its width.
    EXPECT_NEAR(north.y / east.x, 2.0f, 1e-3f);

    // Switched off, it draws nowhere, and with no other camera the screen has none.
    mapCamera.SetEnabled(false);
    EXPECT_EQ(insetOf("Map")->camera, nullptr);
    // The screen's camera goes off while the map's comes back on, so an enabled camera does exist
    // when the view reports none for the screen.
    screen.SetEnabled(false);
    mapCamera.SetEnabled(true);
    EXPECT_EQ(BuildFrameView(f.world, cScreen).camera.camera, nullptr);
    EXPECT_EQ(insetOf("Map")->camera, &mapCamera);
}

TEST(FrameView, ThePictureIsSeenFromTheCameraLookingAlongItsForwardAxis) {
    WorldFixture f;
    SceneObject& cam = f.world.CreateObject("Cam");
    cam.AddComponent<Camera>().fieldOfView = 90.0f;
    cam.GetTransform().SetPosition({0, 2, -10});
    // A yaw of 90 degrees turns the camera from its unrotated forward axis, +Z, to +X.
    cam.GetTransform().SetEulerAngles({0, 90, 0});  // looking along +X
    const FrameView view = BuildFrameView(f.world, {800, 800});
    ASSERT_NE(view.camera.camera, nullptr);
    // Keeps z as well, unlike a plain screen position, so that the depth can be checked against
    // the near and far limits.
    auto project = [&](glm::vec3 p) {
        const glm::vec4 clip = view.camera.projection * view.camera.view * glm::vec4(p, 1.0f);
        return glm::vec3(clip) / clip.w;
    };
    // Five units along +X from the camera, at the same height and the same z, so it lands in the
    // middle of the picture.
    const glm::vec3 ahead = project({5, 2, -10});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    // +Z of the world is to the camera's left when it looks along +X (left-handed, Y up).
    EXPECT_LT(project({5, 2, -9}).x, 0.0f);
    EXPECT_GT(project({5, 3, -10}).y, 0.0f);
    // Behind the camera is outside the view volume.
    const glm::vec4 behind = view.camera.projection * view.camera.view * glm::vec4(-5, 2, -10, 1);
    // Tested before the divide: dividing by a negative w would mirror the point and could make it
    // look as if it lay ahead.
    EXPECT_LT(behind.w, 0.0f);
}

TEST(FrameView, MeshesOfActiveObjectsWithAnEnabledRendererAndAMeshAreDrawn) {
    WorldFixture f;
    // Makes an object that has everything it needs to be drawn, so each line below can take one
    // thing away. The return type is spelled out because a deduced one would drop the reference
    // and try to copy the object.
    auto meshObject = [&](const std::string& name) -> SceneObject& {
        SceneObject& o = f.world.CreateObject(name);
        o.AddComponent<MeshFilter>().mesh = std::make_shared<Mesh>(Mesh::Cube());
        o.AddComponent<MeshRenderer>().color = {1, 0, 0, 1};
        o.GetTransform().SetPosition({1, 2, 3});
        return o;
    };
    meshObject("Shown");
    meshObject("Inactive").SetActive(false);
    Need<MeshRenderer>(meshObject("Disabled")).SetEnabled(false);
    // The filter stays in place but holds no mesh; the next object has no filter at all. Both have
    // to be passed over without touching a mesh.
    Need<MeshFilter>(meshObject("NoMesh")).mesh.reset();
    f.world.CreateObject("NoFilter").AddComponent<MeshRenderer>();

    const FrameView view = BuildFrameView(f.world, cScreen);
    ASSERT_EQ(view.meshes.size(), 1u);
    EXPECT_EQ(view.meshes[0].object->Name(), "Shown");
    EXPECT_EQ(view.meshes[0].colour, glm::vec4(1, 0, 0, 1));
    // glm stores matrices by column, and column 3 of a model matrix holds the translation.
    EXPECT_EQ(glm::vec3(view.meshes[0].model[3]), glm::vec3(1, 2, 3));
}

// A button as large as the screen lies on a canvas sorted at -1, behind a panel that has no button
// itself but carries the OK button. A point can therefore land on the label, on the bare panel or
// on what lies behind. The members point at objects owned by the world.
struct Presses : Ui {
    Presses() {
        SceneObject& canvas = MakeCanvas("Canvas");
        SceneObject& back = MakeCanvas("Behind", -1);
        behind = &Image("Behind", back, {1280, 720});
        behind->AddComponent<Button>();
        // Centred on a 1280x720 screen: 640 - 300 = 340 to 940 across, and 360 - 200 = 160 to 560
        // down.
        panel = &Image("Panel", canvas, {600, 400});  // 340..940 x 160..560
        ok = &Image("OK", *panel, {200, 60}, {0.5f, 0.2f});
        okButton = &ok->AddComponent<Button>();
        Label(*ok, "OK");
    }
    // Builds a new view for each press, so changes made between two calls are seen. The Hit points
    // at objects in the world and stays usable after the temporary view is gone.
    Hit At(glm::vec2 p) const { return HitTest(BuildFrameView(world, cScreen), p); }
    SceneObject* behind;
    SceneObject* panel;
    SceneObject* ok;
    Button* okButton;
};

TEST(FrameView, APressLandsOnTheTopMostWidgetAndGoesToItsButton) {
    Presses f;
    // OK centre: panel bottom at y 560, 0.2 of 400 up = 480.
    const Hit onLabel = f.At({640, 480});
    EXPECT_EQ(onLabel.widget->Name(), "Label");
    // The label is painted over the image and is hit first; it has no button, so the one on its
    // parent takes the press.
    EXPECT_EQ(onLabel.button, f.okButton);
    // Inside the panel but clear of the OK button, which covers 540..740 across and 450..510 down.
    const Hit onPanel = f.At({400, 200});
    EXPECT_EQ(onPanel.widget, f.panel);
    EXPECT_EQ(onPanel.button, nullptr) << "the panel swallows a press meant for the button behind it";
    const Hit outside = f.At({100, 100});
    EXPECT_EQ(outside.widget, f.behind);
    EXPECT_EQ(outside.button, f.behind->GetComponent<Button>());

    // The OK button and its label vanish along with the panel, so the same point now reaches the
    // button behind.
    f.panel->SetActive(false);
    EXPECT_EQ(f.At({640, 480}).widget, f.behind);
}

TEST(FrameView, AGroupThatDoesNotBlockPressesLetsThemThroughToWhatIsBehind) {
    Presses f;
    // The group sits on the panel yet covers what is inside it too: the point lies over the label,
    // the OK image and the panel, and passes all three.
    f.panel->AddComponent<CanvasGroup>().blocksRaycasts = false;
    const Hit hit = f.At({640, 480});
    EXPECT_EQ(hit.widget, f.behind);
}

TEST(FrameView, AButtonUnderAGroupThatIsNotInteractableRefusesThePress) {
    Presses f;
    CanvasGroup& group = f.panel->AddComponent<CanvasGroup>();
    group.interactable = false;
    f.world.GetTrace().SetKeepInMemory(true);
    EXPECT_EQ(f.At({640, 480}).button, f.okButton) << "the press still lands on it";
    EXPECT_FALSE(f.okButton->Press());
    // Disabling the group lifts the refusal although its interactable flag is still false.
    group.SetEnabled(false);
    EXPECT_TRUE(f.okButton->Press());
    // Both attempts are in the trace, the refused one first. Keeping events in memory was switched
    // on before the first press so that neither is lost.
    const auto clicks = f.world.GetTrace().Of("click");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0]["accepted"], false);
    EXPECT_EQ(clicks[1]["accepted"], true);
}

TEST(SpritePalette, AGoodFileAddsColoursAndABadOneIsRefusedWholeWithWhereItIsWrong) {
    SpritePalette palette;
    EXPECT_EQ(
        palette.LoadText(R"({"Button": [0.2, 0.5, 0.9], "Shade": [0, 0, 0, 0.5]})", "sprites.json").Error(),
        "");
    // Three components were given, so alpha is filled in as 1.
    EXPECT_EQ(palette.Colour("Button"), glm::vec4(0.2f, 0.5f, 0.9f, 1.0f));
    EXPECT_EQ(palette.Colour("Shade"), glm::vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(palette.Colour(""), glm::vec4(1.0f));
    // A name that is not in the palette gets the same colour each time it is asked for, and these
    // two unlisted names get different ones.
    EXPECT_EQ(palette.Colour("Unknown"), palette.Colour("Unknown"));
    EXPECT_NE(palette.Colour("Unknown"), palette.Colour("Other"));

    // Component numbers in the messages count from 0: the \"x\" in second place is component 1,
    // and the 2 in third place is component 2. The range check is on the value, so a whole number
    // such as 1 is accepted.
    const std::pair<const char*, const char*> bad[] = {
        {"[1, 2]", "sprites.json: expected an object of sprite names to colours"},
        {"{\"A\": [1, 1]}", "sprites.json: sprite 'A': expected [r, g, b] or [r, g, b, a]"},
        {"{\"A\": [1, \"x\", 1]}", "sprites.json: sprite 'A': component 1 is not a number"},
        {"{\"New\": [0.5, 0.5, 0.5], \"A\": [1, 1, 2]}",
         "sprites.json: sprite 'A': component 2 is 2, not 0..1"},
        {"{nope", "sprites.json: not valid JSON"},
    };
    for (const auto& [text, message] : bad)
        EXPECT_EQ(palette.LoadText(text, "sprites.json").Error(), message) << text;
    // New is a valid entry in the same text as the faulty A. It would be known here if entries
    // were stored as they were read, before the whole text had passed.
    EXPECT_FALSE(palette.Knows("New")) << "nothing of a refused file is kept";
}

}  // namespace
}  // namespace fd::test
