// What a person sees in one frame, computed without a screen: the camera that draws, the meshes it
// draws and the widgets over them, in the order they are painted. The client turns this into pixels;
// the hit test and the tests read it as it is.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/ParticleSystem.h"
#include "engine/view/ScreenLayout.h"

namespace fd {

class World;
class SceneObject;
class Camera;
class Button;
struct Mesh;
struct ModelData;
struct ModelPrimitive;
struct ModelTexture;
class SpritePalette;

/// The camera that draws: the enabled Camera on an active object with the highest depth, among those
/// that draw into no image; on equal depth the first in scene order. Null when there is none (the frame
/// is then the clear colour and the widgets).
Camera* ActiveCamera(const World& world);

struct ViewCamera {
    const Camera* camera = nullptr;  ///< null: no 3D view this frame
    glm::mat4 view{1.0f};            ///< world to camera (left-handed, +Z forward)
    glm::mat4 projection{1.0f};      ///< camera to clip space, depth -1..1
    glm::vec3 position{0.0f};
};

/// One mesh to draw. The mesh is shared with its MeshFilter; the client may keep its own copy of the
/// vertices for as long as the mesh lives.
struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 model{1.0f};  ///< local to world
    glm::vec4 colour{1.0f};
    const SceneObject* object = nullptr;
};

/// One primitive of a Model. The model is shared with the Model component (the primitive and texture
/// point into it). A skinned primitive bends with `jointCount` matrices from FrameView::joints, from
/// `firstJoint` on: each takes a vertex from the mesh's space to the world as its joint now stands
/// (the joint's world matrix times its inverse bind matrix), and `model` is then unused; a rigid one
/// has `jointCount` 0 and is placed by `model`.
struct ModelDraw {
    std::shared_ptr<const ModelData> data;
    const ModelPrimitive* primitive = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 colour{1.0f};  ///< the material's base colour (times the texture and vertex colours)
    const ModelTexture* texture = nullptr;
    std::uint32_t firstJoint = 0;
    std::uint32_t jointCount = 0;
    const SceneObject* object = nullptr;
};

/// Icons are an image's IconMark, drawn over it from the icon picture.
enum class WidgetKind { Image, Text, Icon };

/// One widget, in paint order (later ones cover earlier ones).
struct WidgetDraw {
    WidgetKind kind = WidgetKind::Image;
    const SceneObject* object = nullptr;
    ScreenRect rect;      ///< the widget's whole rectangle (what a press hits)
    /// What is painted: an image's fill amount shortens it from the left; a tweening panel or a pressed
    /// control scales it (and what is under it) about its middle. Texts: the text is drawn at
    /// `fontPixels` times drawRect's width over rect's.
    ScreenRect drawRect;
    glm::vec4 colour{1.0f};
    std::string sprite;  ///< images
    std::string text;    ///< texts
    float fontPixels = 0.0f;
    /// Texts: drawn from the rectangle's top-left corner instead of centred in it (the debug overlay).
    bool leftAligned = false;
    /// Whether a press on this widget can reach it (its canvas groups block raycasts; a panel drawn
    /// closing takes none).
    bool blocksPresses = true;
    /// Images: corner radius and soft shadow (WidgetStyle). Texts: whether nothing is painted under
    /// the text (it stands over the 3D view or the clear colour) and it needs an outline to read.
    float corner = 0.0f;
    float shadow = 0.0f;
    bool outlined = false;
    /// An image a camera draws into (Camera::targetImage): what that camera sees, its aspect the
    /// rectangle's. Its `camera` is null for every other widget.
    ViewCamera inset;
};

/// A playing particle system: the client makes its particles from the effect, where it stands and how
/// long it has played.
struct ParticleDraw {
    ParticleEffect effect = ParticleEffect::Marker;
    glm::vec3 position{0.0f};  ///< world
    float age = 0.0f;          ///< game seconds since it started
    const SceneObject* object = nullptr;
};

/// A lit step's marker (a playing `Marker` particle system) as the person playing sees it: a beacon
/// and a floating arrow over its foot, the distance to it, and, while it is out of view, an arrow at
/// the screen's edge pointing its way. Its distance label is one of the frame's widgets, under every
/// canvas; its pin is on the maps (a WidgetDraw after each map image).
struct MarkerDraw {
    const SceneObject* object = nullptr;
    glm::vec3 position{0.0f};  ///< world: the marker's foot
    glm::vec3 arrow{0.0f};     ///< world: the floating arrow's tip, bobbing over the foot
    /// Metres (on the ground) from the one playing: the active object tagged "Player", else the
    /// active one tagged "Car", else the camera.
    float distance = 0.0f;
    /// The arrow's tip is in front of the camera and inside the screen below its top row.
    bool onScreen = false;
    /// Screen pixels: the arrow's tip when on screen, else where the edge arrow stands.
    glm::vec2 screenPoint{0.0f};
    /// Radians, screen axes (x right, y down): the way the edge arrow points.
    float edgeAngle = 0.0f;
};

/// How high over a marker's foot its arrow floats (metres), how far it bobs, and the beacon's height.
inline constexpr float cMarkerArrowHeight = 2.6f;
inline constexpr float cMarkerArrowBob = 0.15f;
inline constexpr float cMarkerBeaconHeight = 8.0f;
/// The edge arrows keep this far (reference pixels) inside the screen's edge, and below the display's
/// top row (the banner, the task line, the top buttons and the map): an arrow tip up there counts as
/// out of view, as it would be hidden.
inline constexpr float cMarkerEdgeMargin = 44.0f;
inline constexpr float cMarkerTopBand = 170.0f;

struct FrameView {
    glm::ivec2 screen{0};
    glm::vec4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};
    ViewCamera camera;
    /// Direction the one directional light shines in (world, normalised), and its and the ambient
    /// light's strength.
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    float lightStrength = 0.75f;
    float ambient = 0.35f;
    std::vector<MeshDraw> meshes;
    std::vector<ModelDraw> models;
    std::vector<glm::mat4> joints;  ///< the skinned models' joint matrices (ModelDraw::firstJoint)
    std::vector<WidgetDraw> widgets;
    /// Game seconds: what the particles and the markers' bobbing move with.
    double time = 0.0;
    std::vector<ParticleDraw> particles;
    std::vector<MarkerDraw> markers;
};

/// What of the frame to build. The window draws all of it; a reader of the screen that draws no
/// pixels (the bot) leaves out the 3D scene it never reads, and what it does read is built by the same
/// code as the window's. Without `scene` the view has no meshes, models or joints; everything else
/// (the camera, the particles, the markers, the widgets) is the same as in the whole view.
struct FrameParts {
    bool scene = true;  ///< the meshes and the models (with their joints)
};

/// The frame as it stands. Meshes: every enabled MeshRenderer on an active object whose MeshFilter has
/// a mesh. Models: every primitive of every mesh node of each enabled Model on an active object that
/// has its file, as its node objects stand. Widgets: every enabled ImageWidget and non-empty TextLabel on an
/// active object under an enabled Canvas; root canvases paint in sortOrder (scene order on ties), a canvas's
/// widgets in scene order (a parent before its children), and a disabled nested Canvas hides what is under
/// it. CanvasGroups multiply their alpha into everything below them. Images take their colour from the
/// palette's colour for their sprite times their own colour; a text is light on dark ground and dark
/// on light ground, judged by the top-most image painted before it under its centre. Without `palette`
/// sprites are white. An image that an enabled camera on an active object draws into carries that
/// camera's view as its inset (the first such camera in scene order). A root canvas fading in
/// (Canvas::fadeIn) and a PanelTween multiply their alpha in and the tween scales its panel's drawing;
/// a panel hidden while its tween runs is drawn closing, taking no presses; a control's look
/// (PointerTarget::LookNow: a held button) tints its picture and scales its drawing and everything
/// under it. What a press hits (`rect`) never moves with these. Particles: every particle system
/// that shows (ParticleSystem::Showing), in scene order; the `Marker` ones are the markers too, each
/// with its distance label first among the widgets ("12 m", presses pass through it) and its pin
/// (and every MapIcon's) right after each inset image, so what the canvas paints later covers them.
FrameView BuildFrameView(const World& world, glm::ivec2 screen, const SpritePalette* palette = nullptr,
                         FrameParts parts = {});

/// What a press at `point` (screen pixels) lands on: the top-most painted widget under it that takes
/// presses, and the Button when that is what the press goes to (FindPointerTarget: a button's label
/// passes the press to its button). `widget` is null when the point hits no widget; `button` is null
/// when what it hits is not part of a button (a panel swallows a press meant for what is behind it,
/// a touch control takes its own).
struct Hit {
    const SceneObject* widget = nullptr;
    Button* button = nullptr;
};
Hit HitTest(const FrameView& view, glm::vec2 point);

}  // namespace fd
