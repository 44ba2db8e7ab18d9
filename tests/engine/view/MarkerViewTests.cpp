// What the frame shows of particle systems: the playing ones as particles, the lit steps' markers with
// where they stand on the screen (or the edge arrow towards them), their distance labels under every
// canvas, and the pins on the maps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/StateAnimator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/MapIcon.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/view/FrameHits.h"
#include "engine/view/FrameView.h"
#include "support/Recorder.h"

namespace fd::test {
namespace {

constexpr glm::ivec2 cScreen{1280, 720};

/// A camera at the origin looking along +Z, the player 2 m ahead of it.
struct Scene : WorldFixture {
    Scene() {
        SceneObject& cam = world.CreateObject("Cam");
        cam.GetTransform().SetPosition({0, 1.5f, 0});
        cam.AddComponent<Camera>().fieldOfView = 60.0f;
        SceneObject& player = world.CreateObject("Player");
        player.SetTag("Player");
        // A marker at z 12 is exactly 10 from here but a little over 12 from the camera, so a
        // distance taken from the wrong one would show.
        player.GetTransform().SetPosition({0, 0, 2});
    }
    // The system is already playing when it is returned; a test that wants it stopped or hidden
    // has to do so afterwards. The reference belongs to the world.
    ParticleSystem& Effect(const std::string& name, glm::vec3 at, ParticleEffect effect = ParticleEffect::Marker) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& p = o.AddComponent<ParticleSystem>();
        p.effect = effect;
        p.Play();
        return p;
    }
    FrameView View() const { return BuildFrameView(world, cScreen); }
};

TEST(MarkerView, AMarkerAheadShowsItsArrowOnScreenWithItsDistanceFromThePlayer) {
    Scene f;
    f.Effect("Step", {0, 0, 12});
    const FrameView view = f.View();
    ASSERT_EQ(view.markers.size(), 1u);
    const MarkerDraw& m = view.markers[0];
    EXPECT_EQ(m.object->Name(), "Step");
    EXPECT_FLOAT_EQ(m.distance, 10.0f) << "from the player, not the camera";
    EXPECT_TRUE(m.onScreen);
    // Straight ahead: the arrow floats over the middle of the screen, above its centre line.
    EXPECT_NEAR(m.screenPoint.x, 640.0f, 0.5f);
    EXPECT_LT(m.screenPoint.y, 360.0f);
    // The arrow bobs up and down, so its height over the marker may differ from cMarkerArrowHeight
    // by up to cMarkerArrowBob; the extra 1e-4 allows for rounding.
    EXPECT_NEAR(m.arrow.y - m.position.y, cMarkerArrowHeight, cMarkerArrowBob + 1e-4f);
    // Its label is the first widget, over the arrow, and lets presses through.
    ASSERT_FALSE(view.widgets.empty());
    const WidgetDraw& label = view.widgets[0];
    EXPECT_EQ(label.kind, WidgetKind::Text);
    EXPECT_EQ(label.text, "10 m");
    EXPECT_FALSE(label.blocksPresses);
    // Screen y runs downwards, so a smaller value means higher up.
    EXPECT_LT(label.rect.Centre().y, m.screenPoint.y);
    // Nothing else is painted at that point, so null shows that the label itself was passed over.
    EXPECT_EQ(FrameHits(view).WidgetAt(label.rect.Centre()), nullptr);
}

TEST(MarkerView, AMarkerOutOfViewGetsAnArrowAtTheScreensEdgePointingItsWay) {
    struct Case {
        const char* where;
        glm::vec3 at;
        glm::vec2 edge;  ///< which edge: -1, 0 or 1 on x and y (y down)
    };
    // The marker behind matters because points behind a camera come out mirrored after projection,
    // and it still has to be shown on the left. The high one rises 12 - 1.5 = 10.5 over 14 ahead,
    // about 37 degrees, while a 60 degree field of view reaches at most 30 above the middle.
    const Case cases[] = {
        {"to the right", {30, 0, 5}, {1, 0}},
        {"to the left", {-30, 0, 5}, {-1, 0}},
        {"behind, to the left", {-3, 0, -20}, {-1, 0}},
        {"ahead but high, behind the display's top row", {0, 12, 14}, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Scene f;
        f.Effect("Step", c.at);
        const FrameView view = f.View();
        ASSERT_EQ(view.markers.size(), 1u);
        const MarkerDraw& m = view.markers[0];
        EXPECT_FALSE(m.onScreen);
        // The margin is given in layout units; LayoutScale turns it into pixels of this screen.
        const float margin = cMarkerEdgeMargin * LayoutScale(cScreen);
        // The high marker belongs to no side edge, so its x is left open and its height and
        // direction are checked instead.
        if (c.edge.x != 0.0f) {
            EXPECT_NEAR(m.screenPoint.x, c.edge.x > 0 ? 1280.0f - margin : margin, 0.5f);
        }
        // The upper limit lies further in than the other edges because the top band is kept free
        // as well. Half a pixel is allowed for rounding.
        EXPECT_GE(m.screenPoint.y, (cMarkerTopBand + cMarkerEdgeMargin) * LayoutScale(cScreen) - 0.5f);
        EXPECT_LE(m.screenPoint.y, 720.0f - margin + 0.5f);
        // The arrow points from the middle towards that edge.
        const glm::vec2 way(std::cos(m.edgeAngle), std::sin(m.edgeAngle));
        // Both vectors have length 1, so a dot product above 0.5 means the arrow is within 60
        // degrees of the expected direction.
        EXPECT_GT(glm::dot(way, c.edge), 0.5f);
    }
}

TEST(MarkerView, OnlyPlayingSystemsOnActiveObjectsShowAndOnlyMarkersAreMarkers) {
    Scene f;
    ParticleSystem& stopped = f.Effect("Stopped", {0, 0, 10});
    stopped.Stop();
    // This system is still playing; the inactive object alone keeps it out.
    f.Effect("Off", {0, 0, 10}).Object().SetActive(false);
    f.Effect("Sparkles", {1, 0, 10}, ParticleEffect::Sparkle);
    f.Effect("Confetti", {0, 1, 5}, ParticleEffect::Confetti);
    ParticleSystem& spray = f.Effect("Sprinkler", {-1, 0, 10}, ParticleEffect::Spray);
    auto& animator = spray.Object().AddComponent<StateAnimator>();
    // Play was called on the spray, but playWhile ties it to the animator as well, so a disabled
    // animator hides it.
    spray.playWhile = &animator;
    animator.SetEnabled(false);
    f.Effect("Step", {0, 0, 20});

    // Builds a new view at each call, so the second use sees the animator switched on.
    const auto names = [&] {
        std::vector<std::string> out;
        for (const ParticleDraw& p : f.View().particles) out.push_back(p.object->Name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Sparkles", "Confetti", "Step"}));
    const FrameView view = f.View();
    ASSERT_EQ(view.markers.size(), 1u);
    EXPECT_EQ(view.markers[0].object->Name(), "Step");
    // The sprinkler sprays while its animator runs.
    animator.SetEnabled(true);
    // The sprinkler appears between Confetti and Step, in the order the objects were created
    // rather than the order they began to show.
    EXPECT_EQ(names(), (std::vector<std::string>{"Sparkles", "Confetti", "Sprinkler", "Step"}));
}

TEST(MarkerView, TheMapShowsAPinForEachMarkerAndMapIconAfterItsImage) {
    Scene f;
    SceneObject& canvas = f.world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& map = f.world.CreateObject("Map", &canvas.GetTransform());
    auto& layout = map.AddComponent<RectLayout>();
    layout.size = {200, 200};
    layout.anchor = {0.9f, 0.85f};
    map.AddComponent<ImageWidget>();
    // Created after the map under the same canvas, so it is painted later. That makes it a probe
    // for where the pins are slotted in.
    SceneObject& over = f.world.CreateObject("Over", &canvas.GetTransform());
    over.AddComponent<RectLayout>().size = {10, 10};
    over.AddComponent<ImageWidget>();
    // A map camera 30 m over (0, 0, 0) looking straight down, north up.
    SceneObject& above = f.world.CreateObject("Above");
    above.GetTransform().SetPosition({0, 30, 0});
    above.GetTransform().SetEulerAngles({90, 0, 0});
    above.AddComponent<Camera>().targetImage = &map;
    f.Effect("Step", {5, 0, 0});
    SceneObject& car = f.world.CreateObject("Car");
    car.GetTransform().SetPosition({0, 0, 500});  // far off the map: held at its top edge
    car.AddComponent<MapIcon>();

    const FrameView view = f.View();
    // Distance labels are text widgets and are left out here, which leaves the map, its two pins
    // and Over. The pointers lead into view, which has to stay alive while they are used.
    std::vector<const WidgetDraw*> painted;
    for (const WidgetDraw& w : view.widgets)
        if (w.kind == WidgetKind::Image) painted.push_back(&w);
    ASSERT_EQ(painted.size(), 4u);
    EXPECT_EQ(painted[0]->object, &map);
    EXPECT_EQ(painted[3]->object, &over) << "what the canvas paints later covers the pins";
    // The order of the two pins is not part of the test, so each is found by its object.
    const WidgetDraw* carPin = painted[1]->object == &car ? painted[1] : painted[2];
    const WidgetDraw* stepPin = painted[1]->object == &car ? painted[2] : painted[1];
    EXPECT_EQ(stepPin->object->Name(), "Step");
    const ScreenRect& m = painted[0]->rect;
    // East of the point under the camera: right of the map's middle, level with it.
    EXPECT_GT(stepPin->rect.Centre().x, m.Centre().x + 5.0f);
    EXPECT_NEAR(stepPin->rect.Centre().y, m.Centre().y, 0.5f);
    // The car far to the north sits inside the map at its top edge.
    EXPECT_NEAR(carPin->rect.min.y, m.min.y, 0.5f);
    EXPECT_NEAR(carPin->rect.Centre().x, m.Centre().x, 0.5f);
    EXPECT_FALSE(carPin->blocksPresses);
}

TEST(MarkerView, EachFrameShowsTheWorldAsItStandsAfterObjectsAreMadeMovedRetaggedAndDestroyed) {
    Scene f;
    // Writes markers first and meshes after, with a trailing space behind each entry. Distances
    // are rounded to whole numbers so that the strings can be compared exactly.
    auto names = [&] {
        const FrameView view = f.View();
        std::string out;
        for (const MarkerDraw& m : view.markers) out += m.object->Name() + "@" + std::to_string(std::lround(m.distance)) + " ";
        for (const MeshDraw& m : view.meshes) out += "mesh:" + m.object->Name() + " ";
        return out;
    };
    EXPECT_EQ(names(), "");
    ParticleSystem& step = f.Effect("Step", {0, 0, 12});
    EXPECT_EQ(names(), "Step@10 ") << "made after the last frame";
    SceneObject& box = f.world.CreateObject("Box");
    box.AddComponent<MeshFilter>().mesh = std::make_shared<Mesh>(Mesh::Cube());
    EXPECT_EQ(names(), "Step@10 ") << "no renderer yet";
    box.AddComponent<MeshRenderer>();
    EXPECT_EQ(names(), "Step@10 mesh:Box ") << "a renderer attached later";

    SceneObject& off = f.world.CreateObject("Off");
    off.SetActive(false);
    // The marker is active itself and still playing; its new parent is what hides it, and
    // switching that parent on brings it back.
    step.Object().GetTransform().SetParent(&off.GetTransform());
    EXPECT_EQ(names(), "mesh:Box ") << "moved under an inactive object";
    off.SetActive(true);
    EXPECT_EQ(names(), "Step@10 mesh:Box ");
    box.SetActive(false);
    EXPECT_EQ(names(), "Step@10 ");
    box.SetActive(true);

    SceneObject& kid = f.world.CreateObject("Kid");
    // Stands at z 6, so the marker at z 12 is 6 away once this object carries the tag. Until then
    // its presence changes nothing.
    kid.GetTransform().SetPosition({0, 0, 6});
    EXPECT_EQ(names(), "Step@10 mesh:Box ");
    // The old tag is taken off first, so there are never two objects tagged Player to choose
    // between.
    f.world.Find("Player")->SetTag("Untagged");
    kid.SetTag("Player");
    EXPECT_EQ(names(), "Step@6 mesh:Box ") << "measured from the one tagged now";

    f.world.Destroy(box);
    // The world is stepped between Destroy and the next view, so nothing is claimed about a frame
    // built before that step.
    f.Step();
    EXPECT_EQ(names(), "Step@6 ");
    // The marker became a child of this object earlier in the test and has to go with it.
    f.world.Destroy(off);
    f.Step();
    EXPECT_EQ(names(), "") << "destroyed with its parent";
}

TEST(MarkerView, AViewWithoutTheSceneHasTheSameMarkersAndWidgetsAndNoMeshes) {
    Scene f;
    SceneObject& box = f.world.CreateObject("Box");
    box.AddComponent<MeshFilter>().mesh = std::make_shared<Mesh>(Mesh::Cube());
    box.AddComponent<MeshRenderer>();
    SceneObject& canvas = f.world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& map = f.world.CreateObject("Map", &canvas.GetTransform());
    map.AddComponent<RectLayout>().size = {200, 200};
    map.AddComponent<ImageWidget>();
    SceneObject& above = f.world.CreateObject("Above");
    above.GetTransform().SetPosition({0, 30, 0});
    above.GetTransform().SetEulerAngles({90, 0, 0});
    above.AddComponent<Camera>().targetImage = &map;
    SceneObject& task = f.world.CreateObject("Task", &canvas.GetTransform());
    task.AddComponent<RectLayout>().size = {400, 40};
    task.AddComponent<TextLabel>().text = "Go to the kitchen";
    f.Effect("Step", {0, 0, 12});
    // Lies behind the camera, so the comparison also covers a marker that is off the screen and
    // gets an edge arrow.
    f.Effect("Far", {40, 0, -30});
    f.Effect("Sparkles", {1, 0, 4}, ParticleEffect::Sparkle);

    const FrameView whole = f.View();
    // Built from the same world with no step in between, which is why positions and colours can be
    // compared for exact equality below.
    const FrameView seen = BuildFrameView(f.world, cScreen, nullptr, FrameParts{.scene = false});
    // Shows that the box is drawn in the full view; without this the empty lists below would prove
    // nothing.
    ASSERT_EQ(whole.meshes.size(), 1u);
    EXPECT_TRUE(seen.meshes.empty());
    EXPECT_TRUE(seen.models.empty());
    // The camera is still needed without the scene, because markers are placed on the screen
    // through it.
    EXPECT_EQ(seen.camera.camera, whole.camera.camera);
    EXPECT_EQ(seen.camera.view, whole.camera.view);
    ASSERT_EQ(seen.particles.size(), whole.particles.size());
    ASSERT_EQ(whole.markers.size(), 2u);
    // Equal counts have to be certain before the loop, which uses one index for both lists.
    ASSERT_EQ(seen.markers.size(), whole.markers.size());
    for (std::size_t i = 0; i < whole.markers.size(); ++i) {
        SCOPED_TRACE(whole.markers[i].object->Name());
        EXPECT_EQ(seen.markers[i].object, whole.markers[i].object);
        EXPECT_EQ(seen.markers[i].position, whole.markers[i].position);
        EXPECT_EQ(seen.markers[i].onScreen, whole.markers[i].onScreen);
        EXPECT_EQ(seen.markers[i].screenPoint, whole.markers[i].screenPoint);
        EXPECT_EQ(seen.markers[i].distance, whole.markers[i].distance);
    }
    // Two distance labels, the map, two pins on it and the task line.
    ASSERT_EQ(whole.widgets.size(), 6u);
    ASSERT_EQ(seen.widgets.size(), whole.widgets.size());
    // Comparing by index also requires the same painting order, not just the same set of widgets.
    for (std::size_t i = 0; i < whole.widgets.size(); ++i) {
        const WidgetDraw& a = seen.widgets[i];
        const WidgetDraw& b = whole.widgets[i];
        SCOPED_TRACE(b.object->Name() + " " + b.text);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.object, b.object);
        EXPECT_EQ(a.rect.min, b.rect.min);
        EXPECT_EQ(a.rect.size, b.rect.size);
        EXPECT_EQ(a.drawRect.min, b.drawRect.min);
        EXPECT_EQ(a.colour, b.colour);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.blocksPresses, b.blocksPresses);
        // For the map this is the overhead camera, so the map keeps its picture even in a view
        // without the scene's meshes.
        EXPECT_EQ(a.inset.camera, b.inset.camera);
    }
    EXPECT_EQ(seen.widgets.back().text, "Go to the kitchen");
}

}  // namespace
}  // namespace fd::test
