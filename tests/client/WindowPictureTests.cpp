// What the window shows, read back from its pixels: the task panel over the level, the menu's title,
// the layout at another window size, and the screenshots `familyday --screenshot` writes.
#include <gtest/gtest.h>

#include <sstream>

#include "ClientHarness.h"
#include "app/Program.h"
#include "client/Png.h"
#include "client/Renderer.h"
#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/view/FrameView.h"
#include "engine/view/ScreenLayout.h"
#include "engine/view/SpritePalette.h"

namespace fd::test {
namespace {

namespace fs = std::filesystem;

glm::vec3 PaletteColour(const std::string& sprite) {
    SpritePalette palette;
    EXPECT_EQ(palette.LoadFile(FD_CONTENT_DIR "/ui/sprites.json").Error(), "");
    return glm::vec3(palette.Colour(sprite));
}

/// The inside of an object's rectangle, a few pixels in from its edges.
std::pair<glm::ivec2, glm::ivec2> Inside(const SceneObject& o, glm::ivec2 screen, int inset = 4) {
    // The corners are cut down to whole pixels before the inset is applied: with an inset of 4, a
    // side running from 100.5 to 200.5 becomes 104 to 196. The rectangle must be wider and taller
    // than twice the inset, or the two corners cross.
    const ScreenRect r = ResolveRect(o, screen);
    return {glm::ivec2(r.min) + inset, glm::ivec2(r.Max()) - inset};
}

TEST(WindowPicture, LevelZeroShowsTheTaskPanelWithItsTextAndOkButtonOverTheLevel) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainScene", {{"Level", 0}});
    ASSERT_EQ(run.Error(), "");
    run.Host().KeepFrames(true);
    run.Frames(30);  // the panel has grown in
    const client::Image& frame = run.Host().LastFrame();
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    const glm::ivec2 screen(1280, 720);

    SceneObject& okButton = run.Obj("Canvas/InfoBox/OKButton");
    ASSERT_TRUE(okButton.ActiveInHierarchy());
    const auto [okFrom, okTo] = Inside(okButton, screen);
    const int okArea = (okTo.x - okFrom.x) * (okTo.y - okFrom.y);
    // Mostly the button's colour, and some light pixels where its "OK" is written.
    EXPECT_GT(CountNear(frame, okFrom, okTo, PaletteColour("Button"), 0.03f), okArea / 2);
    EXPECT_GT(CountNear(frame, okFrom, okTo, glm::vec3(1.0f), 0.1f), 30);

    SceneObject& infoText = run.Obj("Canvas/InfoBox/InfoText");
    const auto [textFrom, textTo] = Inside(infoText, screen, 0);
    EXPECT_GT(CountNear(frame, textFrom, textTo, glm::vec3(0.08f, 0.08f, 0.1f), 0.1f), 500)
        << "the task text is written dark on the light panel";

    // Beside the panel the level's view shows (the sky of the 3D view), not the panel.
    const glm::vec4 outside = MeanColour(frame, {5, 300}, {150, 400});
    const glm::vec3 panel = PaletteColour("TaskPanel");
    EXPECT_GT(glm::length(glm::vec3(outside) - panel), 0.2f);

    // The minimap shows the house from above, with the red marker in its middle: with its camera
    // switched off the same frame shows something else there (its own colour over the level), and
    // nothing else on the screen changes.
    SceneObject& map = run.Obj("Canvas/MiniMap");
    const auto [mapFrom, mapTo] = Inside(map, screen);
    const glm::ivec2 middle = (mapFrom + mapTo) / 2;
    EXPECT_GT(CountNear(frame, middle - 4, middle + 4, PaletteColour("MapMarker"), 0.05f), 40);
    // The lit step's sparkles move with game time: held still, only the map can change below.
    run.GetWorld().SetTimeScale(0.0f);
    run.Frames(1);
    const client::Image withMap = run.Host().LastFrame();
    Camera* mapCamera = run.Obj("Canvas/MiniMap/MapCamera").GetComponent<Camera>();
    ASSERT_NE(mapCamera, nullptr);
    mapCamera->SetEnabled(false);
    run.Frames(1);
    const client::Image& withoutMap = run.Host().LastFrame();
    const auto changed = [&](glm::ivec2 from, glm::ivec2 to) {
        int n = 0;
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x) {
                const std::uint8_t* a = withMap.At(x, y);
                const std::uint8_t* b = withoutMap.At(x, y);
                n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
            }
        return n;
    };
    const int mapArea = (mapTo.x - mapFrom.x) * (mapTo.y - mapFrom.y);
    EXPECT_GT(changed(mapFrom, mapTo), mapArea / 2);
    EXPECT_EQ(changed(okFrom, okTo), 0);
}

TEST(WindowPicture, TheMenuShowsItsTitleWrittenInTheColourTheViewGivesIt) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainMenu");
    ASSERT_EQ(run.Error(), "");
    run.Host().KeepFrames(true);
    run.Frames(30);  // the screen has faded in
    const client::Image& frame = run.Host().LastFrame();
    SpritePalette palette;
    ASSERT_EQ(palette.LoadFile(FD_CONTENT_DIR "/ui/sprites.json").Error(), "");
    const FrameView view = BuildFrameView(run.GetWorld(), {1280, 720}, &palette);
    const WidgetDraw* title = nullptr;
    for (const auto& w : view.widgets)
        if (w.kind == WidgetKind::Text && w.text == "Family Day") title = &w;
    ASSERT_NE(title, nullptr) << "the game's name is on the first screen";
    const glm::ivec2 from(title->rect.min), to(title->rect.Max());
    EXPECT_GT(CountNear(frame, from, to, glm::vec3(title->colour), 0.1f), 400) << "the title's letters";
    // Above the title, below the ad banner's strip along the top (its own text may share the colour).
    int bannerBottom = 0;
    for (const auto& w : view.widgets)
        if (w.object && w.object->Name() == "AdBanner") bannerBottom = static_cast<int>(w.rect.Max().y);
    EXPECT_EQ(CountNear(frame, {0, bannerBottom}, {1280, from.y - 10}, glm::vec3(title->colour), 0.1f), 0)
        << "nothing in the letters' colour above the title";
}

TEST(WindowPicture, ASmallerWindowScalesTheLayoutAndKeepsTheButtonWhereTheHitTestPutsIt) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainScene", {{"Level", 0}}, {800, 600});
    ASSERT_EQ(run.Error(), "");
    run.Host().KeepFrames(true);
    run.Frames(30);  // the panel has grown in
    const client::Image& frame = run.Host().LastFrame();
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 600);
    const ScreenRect ok = ResolveRect(run.Obj("Canvas/InfoBox/OKButton"), {800, 600});
    EXPECT_NEAR(ok.size.x, 220.0f * 800.0f / 1280.0f, 0.01f);
    const auto [from, to] = Inside(run.Obj("Canvas/InfoBox/OKButton"), {800, 600}, 3);
    const int area = (to.x - from.x) * (to.y - from.y);
    EXPECT_GT(CountNear(frame, from, to, PaletteColour("Button"), 0.03f), area / 2);
}

// Runs the program's own entry point inside the test process, with its output and errors caught in
// strings. The streams are not emptied between calls to Go, so a test that wants the messages of
// one run alone takes a new ShotRun.
struct ShotRun {
    TempDir dir{"fd_shot"};
    std::ostringstream out, err;
    int Go(std::vector<std::string> args) {
        // Added to every run so that settings are kept in this run's temporary folder and not in
        // the user's own.
        args.insert(args.end(), {"--data-dir", (dir.path / "data").string()});
        RunEnvironment env;
        env.out = &out;
        env.err = &err;
        env.openWindow = client::OpenWindow;
        return RunFamilyday(args, env);
    }
};

TEST(WindowPicture, ScreenshotWritesTheNthFrameAsAPngAtTheWindowSize) {
    FD_NEED_X_SERVER();
    ShotRun run;
    const fs::path png = run.dir.path / "level0.png";
    ASSERT_EQ(run.Go({"--scene", "MainScene", "--set", "Level=0", "--frames", "30", "--window", "960x540",
                      "--screenshot", png.string()}),
              0)
        << run.err.str();
    client::Image image;
    ASSERT_EQ(client::ReadPng(png, image), "");
    EXPECT_EQ(image.width, 960);
    EXPECT_EQ(image.height, 540);
    // The OK button, at three quarters of the reference layout.
    const glm::ivec2 centre(480, 387);
    EXPECT_GT(CountNear(image, centre - glm::ivec2(60, 15), centre + glm::ivec2(60, 15),
                        PaletteColour("Button"), 0.03f),
              1000);
}

TEST(WindowPicture, FullscreenFillsTheWholeScreenWhateverWindowSizeIsAsked) {
    FD_NEED_X_SERVER();
    ShotRun run;
    const fs::path png = run.dir.path / "full.png";
    // The size asked for differs from the screen's, so the size of the picture tells which of the
    // two options won.
    ASSERT_EQ(run.Go({"--scene", "MainMenu", "--frames", "2", "--window", "640x360", "--fullscreen",
                      "--screenshot", png.string()}),
              0)
        << run.err.str();
    client::Image image;
    ASSERT_EQ(client::ReadPng(png, image), "");
    EXPECT_EQ(image.width, 1280) << "the test X server's screen";
    EXPECT_EQ(image.height, 720);
}

TEST(WindowPicture, AScreenshotRunWithoutAFrameCountLastsTheUsualTimeAndWritesItsLastFrame) {
    FD_NEED_X_SERVER();
    ShotRun run;
    const fs::path png = run.dir.path / "menu.png";
    // --dt 0.5: the usual ten seconds in twenty frames.
    ASSERT_EQ(run.Go({"--scene", "MainMenu", "--dt", "0.5", "--screenshot", png.string()}), 0)
        << run.err.str();
    EXPECT_TRUE(fs::exists(png));
}

TEST(WindowPicture, AScreenshotThatCannotBeWrittenIsAnErrorNamingTheFile) {
    FD_NEED_X_SERVER();
    ShotRun run;
    // The folder is deliberately never made, which is what makes the write fail.
    const fs::path png = run.dir.path / "no-such-folder" / "shot.png";
    EXPECT_EQ(run.Go({"--scene", "MainMenu", "--frames", "1", "--screenshot", png.string()}), 2);
    EXPECT_NE(run.err.str().find(png.string()), std::string::npos) << run.err.str();
    EXPECT_FALSE(fs::exists(png));
}

// No X server is asked for, because both runs must be refused before a window is opened.
TEST(WindowPicture, ScreenshotWithoutADisplayOrWithHeadlessIsRefusedBeforeAnythingRuns) {
    ShotRun run;
    const fs::path png = run.dir.path / "shot.png";
    EXPECT_EQ(run.Go({"--headless", "--screenshot", png.string()}), 2);
    EXPECT_NE(run.err.str().find("--screenshot draws the window; it cannot be used with --headless"),
              std::string::npos)
        << run.err.str();

    const char* display = std::getenv("DISPLAY");
    // Copied before the variable is removed, since the pointer from getenv may not stay valid
    // after that.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    // A second ShotRun, so its error text holds only the message about the display.
    ShotRun noDisplay;
    EXPECT_EQ(noDisplay.Go({"--frames", "1", "--screenshot", png.string()}), 2);
    EXPECT_NE(noDisplay.err.str().find("--screenshot needs a display"), std::string::npos)
        << noDisplay.err.str();
    // The environment belongs to the whole test process, so later tests need the display back. The
    // checks above are EXPECTs and not ASSERTs, which would return early on failure and skip this
    // line.
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_FALSE(fs::exists(png));
    EXPECT_FALSE(fs::exists(noDisplay.dir.path / "data" / "settings.json")) << "nothing was saved";
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

TEST(WindowPicture, EachMeshIsUploadedOnceAndDroppedWhenItsLastObjectGoes) {
    FD_NEED_X_SERVER();
    WindowedRun run("WalkTest");
    ASSERT_EQ(run.Error(), "");
    run.Host().KeepFrames(true);
    run.Frames(30);
    // The course's five boxes (floor, step, platform, wall, trigger) share the one built-in cube; the
    // ramp is a mesh of its own.
    const client::Renderer& renderer = run.Host().GetRenderer();
    EXPECT_EQ(renderer.CachedMeshes(), 2u);
    EXPECT_EQ(renderer.MeshUploads(), 2u) << "thirty frames, still one upload a mesh";
    // The red wall is in the picture, and once it is destroyed it leaves the picture; the cube it
    // shared stays on the GPU for the other boxes.
    const client::Image before = run.Host().LastFrame();
    run.GetWorld().Destroy(run.Obj("Wall"));
    run.Frames(2);
    EXPECT_EQ(renderer.CachedMeshes(), 2u);
    const glm::vec3 wallRed(0.8f, 0.4f, 0.3f);
    EXPECT_GT(CountNear(before, {0, 0}, {1280, 720}, wallRed, 0.2f), 50);
    EXPECT_EQ(CountNear(run.Host().LastFrame(), {0, 0}, {1280, 720}, wallRed, 0.2f), 0);
    // With the scene gone the last holders of both meshes are gone.
    run.GetWorld().LoadScene("MainMenu");
    run.Frames(2);
    EXPECT_EQ(renderer.CachedMeshes(), 0u);
    EXPECT_EQ(renderer.MeshUploads(), 2u);
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

/// A camera 12 m above `at` looking straight down, drawing over the scene's own camera.
void LookStraightDownOn(World& world, glm::vec3 at) {
    SceneObject& eye = world.CreateObject("Eye");
    eye.AddComponent<Camera>().depth = 10;
    eye.GetTransform().SetPosition(at + glm::vec3(0, 12, 0));
    eye.GetTransform().SetEulerAngles({90, 0, 0});
}

TEST(WindowPicture, ABoxAboveTheGroundCastsItsShadowAwayFromTheLight) {
    FD_NEED_X_SERVER();
    WindowedRun run("WalkTest");
    ASSERT_EQ(run.Error(), "");
    ASSERT_TRUE(run.Host().GetRenderer().Shadows());
    // Far from the course: a white ground, a box 2 m above it, and a camera looking straight down.
    World& world = run.GetWorld();
    const glm::vec3 at(100.0f, 0.0f, 100.0f);
    auto thing = [&](const char* name, Mesh mesh, glm::vec3 position) {
        SceneObject& o = world.CreateObject(name);
        o.AddComponent<MeshFilter>().mesh = std::make_shared<Mesh>(std::move(mesh));
        o.AddComponent<MeshRenderer>().color = {0.8f, 0.8f, 0.8f, 1.0f};
        o.GetTransform().SetPosition(position);
        return &o;
    };
    thing("Ground", Mesh::Plane(), at);
    SceneObject* box = thing("Box", Mesh::Cube(), at + glm::vec3(0, 2, 0));
    LookStraightDownOn(world, at);
    run.Host().KeepFrames(true);
    run.Frames(2);

    const FrameView view = BuildFrameView(world, {1280, 720});
    auto pixel = [&](glm::vec3 p) {
        const glm::vec4 clip = view.camera.projection * view.camera.view * glm::vec4(p, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2((ndc.x * 0.5f + 0.5f) * 1280.0f, (0.5f - ndc.y * 0.5f) * 720.0f);
    };
    // The shadow lies where the light's ray through the box meets the ground.
    const glm::vec3 ray = view.lightDirection;
    const glm::vec3 shadow = at + glm::vec3(0, 2, 0) + ray * (2.0f / -ray.y);
    const glm::vec3 lit = at + glm::vec3(3, 0, -3);
    const client::Image& frame = run.Host().LastFrame();
    const glm::ivec2 s = pixel(shadow), l = pixel(lit);
    const float shaded = MeanColour(frame, s - 3, s + 3).x;
    const float bright = MeanColour(frame, l - 3, l + 3).x;
    EXPECT_GT(bright, 0.6f);
    EXPECT_LT(shaded, bright * 0.6f) << "ground in the box's shadow is lit by the ambient light only";

    // While nothing in the shadow's box moves the map drawn is kept, and the shadow stays; once the
    // box moves the map is drawn again and the shadow follows it.
    const client::Renderer& renderer = run.Host().GetRenderer();
    const size_t maps = renderer.ShadowMapsDrawn();
    run.Frames(3);
    EXPECT_EQ(renderer.ShadowMapsDrawn(), maps);
    EXPECT_LT(MeanColour(run.Host().LastFrame(), s - 3, s + 3).x, bright * 0.6f);
    box->GetTransform().SetPosition(at + glm::vec3(3, 2, 3));
    run.Frames(1);
    EXPECT_EQ(renderer.ShadowMapsDrawn(), maps + 1);
    EXPECT_GT(MeanColour(run.Host().LastFrame(), s - 3, s + 3).x, 0.6f) << "the old shadow's place is lit";

    // At half the resolution the map has half the side, drawn anew, and the shadow is where it was.
    EXPECT_EQ(renderer.ShadowMapSize(), 1024);
    run.Host().GetRenderer().SetQuality({true, 0.5f});
    run.Frames(1);
    EXPECT_EQ(renderer.ShadowMapSize(), 512);
    EXPECT_EQ(renderer.ShadowMapsDrawn(), maps + 2);
    const glm::ivec2 moved = pixel(shadow + glm::vec3(3, 0, 3));
    EXPECT_LT(MeanColour(run.Host().LastFrame(), moved - 3, moved + 3).x, bright * 0.6f);
}

TEST(WindowPicture, OneMeshsBoxesInViewAreOneDrawAndWhatIsOutOfViewIsNotDrawn) {
    FD_NEED_X_SERVER();
    WindowedRun run("WalkTest");
    ASSERT_EQ(run.Error(), "");
    client::Renderer& renderer = run.Host().GetRenderer();
    renderer.SetShadows(false);  // the view's own pass only
    // Far from the course: a camera looking straight down on a 5 x 5 grid of boxes of one mesh.
    World& world = run.GetWorld();
    const glm::vec3 at(100.0f, 0.0f, 100.0f);
    const auto cube = std::make_shared<Mesh>(Mesh::Cube());
    auto box = [&](glm::vec3 position) {
        SceneObject& o = world.CreateObject("Box");
        o.AddComponent<MeshFilter>().mesh = cube;
        o.AddComponent<MeshRenderer>().color = {0.2f, 0.3f, 0.9f, 1.0f};
        o.GetTransform().SetPosition(position);
    };
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z) box(at + glm::vec3(x * 2.0f, 0.0f, z * 2.0f));
    LookStraightDownOn(world, at);
    run.Host().KeepFrames(true);
    run.Frames(2);
    const client::RenderStats inView = renderer.LastFrameStats();
    const glm::vec3 blue(0.2f, 0.3f, 0.9f);
    const int bluePixels = CountNear(run.Host().LastFrame(), {0, 0}, {1280, 720}, blue, 0.15f);
    EXPECT_GT(bluePixels, 25 * 400) << "every box shows";

    // Boxes behind the camera and beside its view add nothing to the frame; one more in view adds
    // its triangles to the same draw.
    for (int i = 0; i < 25; ++i) {
        box(at + glm::vec3(i * 0.5f, 20.0f, 0.0f));
        box(at + glm::vec3(40.0f + i, 0.0f, 0.0f));
    }
    run.Frames(1);
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, inView.drawCalls);
    EXPECT_EQ(renderer.LastFrameStats().triangles, inView.triangles);
    box(at + glm::vec3(1.0f, 0.0f, 1.0f));
    run.Frames(1);
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, inView.drawCalls);
    EXPECT_EQ(renderer.LastFrameStats().triangles, inView.triangles + 12);

    // At half the resolution the view is stretched over the whole window: the boxes still fill it.
    renderer.SetQuality({false, 0.5f});
    run.Frames(1);
    EXPECT_NEAR(CountNear(run.Host().LastFrame(), {0, 0}, {1280, 720}, blue, 0.15f), bluePixels,
                bluePixels * 0.1);
}

TEST(WindowPicture, AWidgetPaintingTheWholeWindowSolidHidesTheLevelWhichIsNotDrawnUnderIt) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainScene", {{"Level", 0}});
    ASSERT_EQ(run.Error(), "");
    run.Host().KeepFrames(true);
    run.Frames(3);
    const long levelTriangles = run.Host().GetRenderer().LastFrameStats().triangles;
    // OK on the task panel: the level's first ad point puts the interstitial's card over everything.
    for (Button* b : {run.Obj("Canvas/InfoBox/OKButton").GetComponent<Button>()})
        if (b) b->Click();
    run.Frames(10);
    ASSERT_TRUE(run.Obj("AdManager/AdScreen/AdCard").ActiveInHierarchy());
    const client::RenderStats& covered = run.Host().GetRenderer().LastFrameStats();
    // Only the card and what is over it: two triangles a widget, no mesh, model or particle.
    EXPECT_LT(covered.triangles, 40);
    EXPECT_GT(levelTriangles, 1000);
    EXPECT_GT(CountNear(run.Host().LastFrame(), {0, 400}, {1280, 720}, PaletteColour("AdCard"), 0.03f),
              1280 * 320 * 9 / 10);
    run.WaitForAds();
    run.Frames(1);
    EXPECT_GT(run.Host().GetRenderer().LastFrameStats().triangles, 1000) << "the level is drawn again";
}

// The graphics options as the settings screen keeps them reach the renderer: half the resolution
// draws the 3D view at half size and stretches it, so its fine detail (the edges of the level's
// geometry) is coarser while the widgets stay sharp.
TEST(WindowPicture, StoredGraphicsOptionsSetTheRenderersQuality) {
    FD_NEED_X_SERVER();
    const auto view = [](int scale) {
        WindowedRun run("MainScene", {{"Level", 0}, {"OptionShadows", 0}, {"OptionResolutionScale", scale}});
        EXPECT_EQ(run.Error(), "");
        run.Host().KeepFrames(true);
        run.Frames(3);
        const client::RenderQuality q = run.Host().GetRenderer().Quality();
        return std::make_tuple(q.shadows, q.resolutionScale, run.Host().LastFrame());
    };
    const auto [shadowsFull, scaleFull, full] = view(100);
    const auto [shadowsHalf, scaleHalf, half] = view(50);
    EXPECT_FALSE(shadowsFull);
    EXPECT_FALSE(shadowsHalf);
    EXPECT_FLOAT_EQ(scaleFull, 1.0f);
    EXPECT_FLOAT_EQ(scaleHalf, 0.5f);
    // The same view drawn at half size: pixels differ from the full-size frame (stretched edges).
    ASSERT_EQ(full.rgba.size(), half.rgba.size());
    size_t differ = 0;
    for (size_t i = 0; i < full.rgba.size(); i += 4)
        if (full.rgba[i] != half.rgba[i] || full.rgba[i + 1] != half.rgba[i + 1]) ++differ;
    EXPECT_GT(differ, full.rgba.size() / 4 / 100) << "the half-scale view is drawn differently";
}

}  // namespace
}  // namespace fd::test

namespace fd::test {
namespace {

TEST(WindowPicture, AfterTheSplashTheMenuShowsEveryButtonInItsColourWithItsLabel) {
    FD_NEED_X_SERVER();
    WindowedRun run("MainMenu");
    ASSERT_EQ(run.Error(), "");
    run.dt = 0.1f;
    // 80 frames of 0.1 s make eight seconds, one more than the splash needs.
    run.Frames(80);  // the splash fills its bar for seven seconds
    run.Host().KeepFrames(true);
    run.Frames(1);
    const client::Image& frame = run.Host().LastFrame();
    const glm::vec3 buttonColour = PaletteColour("Button");
    bool play = false;
    for (const auto& w : BuildFrameView(run.GetWorld(), {1280, 720}).widgets) {
        // Keeps only images that sit on an object with a Button, so label texts and plain pictures
        // are passed over.
        if (w.kind != WidgetKind::Image || !w.object->GetComponent<Button>()) continue;
        play = play || w.object->Name() == "PlayButton";
        const glm::ivec2 from = glm::ivec2(w.rect.min) + 3, to = glm::ivec2(w.rect.Max()) - 3;
        const int area = (to.x - from.x) * (to.y - from.y);
        EXPECT_GT(CountNear(frame, from, to, buttonColour, 0.03f), area / 2) << w.object->Path();
        EXPECT_GT(CountNear(frame, from, to, glm::vec3(1.0f), 0.1f), 30) << w.object->Path() << "'s label";
    }
    // Without this the test would pass on a screen with no buttons, as the loop would check
    // nothing.
    EXPECT_TRUE(play) << "the menu is showing";
}

}  // namespace
}  // namespace fd::test
