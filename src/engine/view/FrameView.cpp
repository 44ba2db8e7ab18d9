// The frame's draw list. Canvases are collected first so their paint order can follow sortOrder; the
// walk inside a canvas carries the canvas-group state down the tree.
#include "engine/view/FrameView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/media/Camera.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Model.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconMark.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/PanelTween.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/MapIcon.h"
#include "engine/ui/TextLabel.h"
#include "engine/view/FrameHits.h"
#include "engine/view/SpritePalette.h"
#include "engine/view/WidgetStyle.h"

namespace fd {

namespace {

// Turns the world into a flat, ordered draw list for one screen size, and finds the widget under a
// point in that list. BuildFrameView gathers meshes, inset cameras and root canvases in one pass,
// sorts the canvases, then has WidgetCollector walk each and append its widgets. Later widgets lie
// over earlier ones, so HitTest and the choice of text colour read the list backwards. The view
// keeps raw pointers to scene objects and must not be used after they are gone.
constexpr glm::vec4 cSky{0.55f, 0.72f, 0.88f, 1.0f};
constexpr glm::vec4 cNoCamera{0.08f, 0.09f, 0.11f, 1.0f};
constexpr glm::vec4 cDarkText{0.08f, 0.08f, 0.10f, 1.0f};
constexpr glm::vec4 cLightText{1.0f, 1.0f, 1.0f, 1.0f};

bool Live(const Component* c, bool ghost) {
    return c && (ghost ? c->IsEnabled() : c->IsActiveAndEnabled());
}

// The weights add up to 1, so white gives 1 and black 0; pure green gives 0.7152 and counts as
// light, pure red 0.2126 and counts as dark. Alpha is ignored.
float Luminance(glm::vec4 c) {
    return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}

/// Where the drawing of a widget goes, beyond its layout: scaled by `scale` and moved by `shift`
/// (a tweening panel, a pressed button and everything under them shrink about their middles).
struct DrawMove {
    float scale = 1.0f;
    glm::vec2 shift{0.0f};
    glm::vec2 Apply(glm::vec2 p) const { return p * scale + shift; }
    ScreenRect Apply(const ScreenRect& r) const { return {Apply(r.min), r.size * scale}; }
    /// This move after a scale of `s` about `centre`.
    DrawMove About(glm::vec2 centre, float s) const { return {scale * s, scale * centre * (1.0f - s) + shift}; }
};

/// What the walk inside a canvas carries from a parent to its children.
struct Inherited {
    float alpha = 1.0f;
    /// The part of `alpha` that tweens and fades make (a text's ground is judged without it, so a
    /// panel fading in does not flip its texts from light to dark).
    float tweenAlpha = 1.0f;
    bool blocksPresses = true;
    DrawMove move;
    /// Under a panel drawn closing: its own flags, not the hierarchy's, say what is drawn.
    bool ghost = false;
};

ViewCamera MakeViewCamera(const Camera& camera, glm::ivec2 screen);

/// A model's primitives, each mesh node's world matrix or its skin's joints as they stand now.
void AddModel(FrameView& view, const Model& model, std::vector<glm::mat4>& world) {
    const auto& data = model.Data();
    if (!data) return;
    model.WorldMatrices(world);
    const ModelData& m = *data;
    for (int i : m.order) {
        const ModelNode& node = m.nodes[static_cast<std::size_t>(i)];
        if (node.mesh < 0) continue;
        ModelDraw d;
        d.data = data;
        d.object = &model.Object();
        d.model = world[static_cast<std::size_t>(i)];
        if (node.skin >= 0) {
            const ModelSkin& skin = m.skins[static_cast<std::size_t>(node.skin)];
            d.firstJoint = static_cast<std::uint32_t>(view.joints.size());
            d.jointCount = static_cast<std::uint32_t>(skin.joints.size());
            for (std::size_t j = 0; j < skin.joints.size(); ++j)
                view.joints.push_back(world[static_cast<std::size_t>(skin.joints[j])] * skin.inverseBind[j]);
        }
        for (const ModelPrimitive& p : m.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
            d.primitive = &p;
            d.colour = glm::vec4(1.0f);
            d.texture = nullptr;
            if (p.material >= 0) {
                const ModelMaterial& material = m.materials[static_cast<std::size_t>(p.material)];
                d.colour = material.baseColour;
                if (material.texture >= 0)
                    d.texture = &m.textures[static_cast<std::size_t>(material.texture)];
            }
            view.models.push_back(d);
        }
    }
}

/// Where `point` lands on a view of `size` pixels (origin at its top-left, y down): `at`, and whether
/// it is in front of the camera and inside the view. A point behind the camera is given on the side it
/// lies to, pushed far out, so an arrow towards it points the right way.
bool Project(const ViewCamera& camera, glm::vec2 size, glm::vec3 point, glm::vec2& at) {
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(point, 1.0f);
    const bool inFront = clip.w > 1e-4f;
    glm::vec2 ndc = glm::vec2(clip.x, clip.y) / std::max(std::abs(clip.w), 1e-4f);
    if (!inFront) ndc = glm::length(ndc) < 1e-4f ? glm::vec2(0.0f, -1e4f) : ndc * 1e4f;
    at = glm::vec2((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
    return inFront && std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f;
}

/// The point of `area` shrunk by `margin` on the way from its middle to `at`, and the way from the
/// middle to `at` (radians, y down).
glm::vec2 ToEdge(const ScreenRect& area, glm::vec2 at, float margin, float& angle) {
    const glm::vec2 centre = area.Centre();
    glm::vec2 d = at - centre;
    if (glm::length(d) < 1e-3f) d = {0.0f, 1.0f};
    angle = std::atan2(d.y, d.x);
    const glm::vec2 half = glm::max(area.size * 0.5f - glm::vec2(margin), glm::vec2(1.0f));
    const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                             std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
    return centre + d * std::min(t, 1.0f);
}

/// A pin on a map: a round dot with a soft shadow.
struct MapPin {
    glm::vec3 position;
    glm::vec4 colour;
    float size;  ///< reference pixels
    const SceneObject* object;
};

constexpr glm::vec4 cStepPin{1.0f, 0.78f, 0.15f, 1.0f};
constexpr float cStepPinSize = 18.0f;

/// An image and the camera that draws into it.
struct InsetCamera {
    const SceneObject* image;
    const Camera* camera;
};

class WidgetCollector {
public:
    WidgetCollector(FrameView& view, const SpritePalette* palette, const std::vector<InsetCamera>& insets,
                    double now, const std::vector<MapPin>& pins)
        : mView(view), mPalette(palette), mInsets(insets), mNow(now), mPins(pins),
          // What was put in the list before the canvases (the markers' distance labels) is no ground.
          mSettledAlpha(view.widgets.size(), 0.0f) {}

    void Visit(const SceneObject& o, Inherited in, bool isCanvasRoot) {
        if (in.ghost ? !o.ActiveSelf() && &o != mGhostRoot : !o.ActiveInHierarchy()) return;
        // A nested canvas is painted where it sits; disabled, it hides everything under it.
        if (!isCanvasRoot)
            if (const Canvas* c = o.GetComponent<Canvas>(); c && !c->IsEnabled()) return;
        for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled()) continue;
            in.alpha *= g->alpha;
            in.blocksPresses = in.blocksPresses && g->blocksRaycasts;
        }
        const ScreenRect rect = ResolveRect(o, mView.screen);
        if (const PanelTween* tween = o.GetComponent<PanelTween>(); tween && tween->IsEnabled()) {
            const float open = tween->Openness(mNow);
            const float from = std::clamp(tween->fromScale, 0.0f, 1.0f);
            in.move = in.move.About(rect.Centre(), from + (1.0f - from) * open);
            in.alpha *= open;
            in.tweenAlpha *= open;
        }
        // A control's look (pressed, hovered) moves it and what is under it, and tints its own picture.
        PressLook press;
        if (!in.ghost)
            if (const PointerTarget* target = o.GetComponent<PointerTarget>()) press = target->LookNow();
        if (press.scale != 1.0f) in.move = in.move.About(rect.Centre(), press.scale);
        const float layoutScale = LayoutScale(mView.screen);
        if (const ImageWidget* image = o.GetComponent<ImageWidget>(); Live(image, in.ghost)) {
            WidgetDraw d;
            d.kind = WidgetKind::Image;
            d.object = &o;
            d.rect = rect;
            d.drawRect = rect;
            d.drawRect.size.x *= std::clamp(image->fillAmount, 0.0f, 1.0f);
            d.drawRect = in.move.Apply(d.drawRect);
            const glm::vec4 look = mPalette ? mPalette->Colour(image->sprite.name) : glm::vec4(1.0f);
            d.colour = look * image->color;
            if (press.tint != glm::vec4(1.0f)) d.colour = glm::min(d.colour * press.tint, glm::vec4(1.0f));
            d.colour.w *= in.alpha;
            d.sprite = image->sprite.name;
            d.blocksPresses = in.blocksPresses && !in.ghost;
            for (const InsetCamera& inset : mInsets)
                if (inset.image == &o) {
                    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(rect.size)), glm::ivec2(1));
                    d.inset = MakeViewCamera(*inset.camera, size);
                    break;
                }
            const WidgetLook style = LookOf(d.sprite, rect, mView.screen, o.GetComponent<Button>() != nullptr,
                                            d.inset.camera != nullptr);
            d.corner = style.corner * in.move.scale;
            d.shadow = style.shadow * in.move.scale;
            Push(std::move(d), in);
            if (const IconMark* mark = o.GetComponent<IconMark>();
                Live(mark, in.ghost) && !mark->sprite.name.empty()) {
                WidgetDraw icon = mView.widgets.back();
                icon.kind = WidgetKind::Icon;
                const glm::vec2 side(std::max(mark->size, 0.0f) * layoutScale);
                icon.rect.min =
                    rect.Centre() + glm::vec2(mark->offset.x, -mark->offset.y) * layoutScale - side * 0.5f;
                icon.rect.size = side;
                icon.drawRect = in.move.Apply(icon.rect);
                icon.sprite = mark->sprite.name;
                icon.colour = (mPalette ? mPalette->Colour(icon.sprite) : glm::vec4(1.0f)) * image->color;
                if (press.tint != glm::vec4(1.0f))
                    icon.colour = glm::min(icon.colour * press.tint, glm::vec4(1.0f));
                icon.colour.w *= in.alpha;
                icon.corner = icon.shadow = 0.0f;
                icon.inset = {};
                Push(std::move(icon), in);
            }
            AddPins(o, rect, in.alpha);
        }
        if (const TextLabel* label = o.GetComponent<TextLabel>(); Live(label, in.ghost) && !label->text.empty()) {
            WidgetDraw d;
            d.kind = WidgetKind::Text;
            d.object = &o;
            d.rect = rect;
            d.drawRect = in.move.Apply(rect);
            const glm::vec4 ground = GroundUnder(d.drawRect.Centre());
            const bool lightGround = ground.w > 0.0f && Luminance(ground) > 0.5f;
            d.colour = lightGround ? cDarkText : cLightText;
            d.outlined = ground.w <= 0.0f;
            d.colour.w *= in.alpha;
            d.text = label->text;
            // The size as laid out: a tween scales the drawn text (drawRect) without a new raster a frame.
            d.fontPixels = static_cast<float>(std::max(label->fontSize, 1)) * layoutScale;
            d.blocksPresses = in.blocksPresses && !in.ghost;
            Push(std::move(d), in);
        }
        for (const Transform* child : o.GetTransform().Children()) {
            const SceneObject& c = child->Object();
            // A panel hidden by its own flag is drawn on while its closing tween runs.
            if (!in.ghost && !c.ActiveSelf()) {
                const PanelTween* tween = c.GetComponent<PanelTween>();
                if (!tween || !tween->IsEnabled() || !tween->Closing(mNow)) continue;
                VisitGhostRoot(c, in);
                continue;
            }
            Visit(c, in, false);
        }
    }

    /// A panel drawn closing: its own flag is off (that is what closes it); below it, each object's
    /// own flag says what is drawn, and nothing takes presses.
    void VisitGhostRoot(const SceneObject& o, Inherited in) {
        in.ghost = true;
        mGhostRoot = &o;
        Visit(o, in, false);
        mGhostRoot = nullptr;
    }

private:
    void Push(WidgetDraw d, const Inherited& in) {
        // The ground a later text reads is judged by the picture's settled alpha.
        mSettledAlpha.push_back(in.tweenAlpha > 0.0f ? d.colour.w / in.tweenAlpha : 0.0f);
        mView.widgets.push_back(std::move(d));
    }

    /// The pins over a map image (one a camera draws into): where its camera sees each, or at the
    /// map's edge towards it.
    void AddPins(const SceneObject& image, const ScreenRect& rect, float alpha) {
        const WidgetDraw* map = nullptr;
        for (auto it = mView.widgets.rbegin(); it != mView.widgets.rend(); ++it)
            if (it->object == &image && it->kind == WidgetKind::Image) {
                map = &*it;
                break;
            }
        if (!map || !map->inset.camera) return;
        const ViewCamera camera = map->inset;
        const float scale = LayoutScale(mView.screen);
        for (const MapPin& pin : mPins) {
            const float side = pin.size * scale;
            glm::vec2 at;
            if (!Project(camera, rect.size, pin.position, at)) {
                float angle = 0.0f;
                at = ToEdge(ScreenRect{{0.0f, 0.0f}, rect.size}, at, side * 0.5f, angle);
            }
            WidgetDraw d;
            d.kind = WidgetKind::Image;
            d.object = pin.object;
            d.rect.min = rect.min + at - glm::vec2(side * 0.5f);
            d.rect.size = glm::vec2(side);
            d.drawRect = d.rect;
            d.colour = pin.colour;
            d.colour.w *= alpha;
            d.sprite = "MapPin";
            d.blocksPresses = false;
            d.corner = side * 0.5f;
            d.shadow = 3.0f * scale;
            mSettledAlpha.push_back(0.0f);  // a pin is no ground for a text
            mView.widgets.push_back(std::move(d));
        }
    }

    /// The colour of the top-most clearly visible image painted so far under `point`; alpha 0 for none.
    glm::vec4 GroundUnder(glm::vec2 point) const {
        for (std::size_t i = mView.widgets.size(); i-- > 0;) {
            const WidgetDraw& w = mView.widgets[i];
            if (w.kind == WidgetKind::Image && mSettledAlpha[i] > 0.25f && w.drawRect.Contains(point)) {
                glm::vec4 c = w.colour;
                c.w = mSettledAlpha[i];
                return c;
            }
        }
        return glm::vec4(0.0f);
    }

    FrameView& mView;
    const SpritePalette* mPalette;
    const std::vector<InsetCamera>& mInsets;
    double mNow;
    const std::vector<MapPin>& mPins;
    std::vector<float> mSettledAlpha;  // beside mView.widgets
    const SceneObject* mGhostRoot = nullptr;
};

ViewCamera MakeViewCamera(const Camera& camera, glm::ivec2 screen) {
    ViewCamera v;
    v.camera = &camera;
    const Transform& t = camera.Object().GetTransform();
    v.position = t.Position();
    // The camera's own pose without scale: a scaled camera object must not squash the picture.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(t.Rotation());
    // The pose maps camera space to world space; its inverse maps the world into the camera's
    // space.
    v.view = glm::inverse(pose);
    const float aspect =
        static_cast<float>(std::max(screen.x, 1)) / static_cast<float>(std::max(screen.y, 1));
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    const float nearClip = std::max(camera.nearClip, 1e-4f);
    // Far must stay beyond near, or the projection would divide by zero: near 0.1 with far 0 gives
    // far 0.1001.
    const float farClip = std::max(camera.farClip, nearClip * 1.001f);
    v.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, nearClip, farClip);
    return v;
}

/// The markers of the frame's `Marker` particles: where each shows on the screen (or the edge arrow
/// towards it), its distance from `from` (the camera when null), its label under every canvas and its
/// pin for the maps.
void AddMarkers(FrameView& view, const SceneObject* from, std::vector<MapPin>& pins) {
    const glm::vec3 origin = from ? from->GetTransform().Position() : view.camera.position;
    const float scale = LayoutScale(view.screen);
    const float bob = cMarkerArrowBob * static_cast<float>(std::sin(view.time * 3.0));
    for (const ParticleDraw& p : view.particles) {
        if (p.effect != ParticleEffect::Marker) continue;
        MarkerDraw m;
        m.object = p.object;
        m.position = p.position;
        m.arrow = p.position + glm::vec3(0.0f, cMarkerArrowHeight + bob, 0.0f);
        m.distance = glm::length(glm::vec2(p.position.x - origin.x, p.position.z - origin.z));
        pins.push_back({p.position, cStepPin, cStepPinSize, p.object});
        glm::vec2 labelAt(0.0f);
        if (view.camera.camera) {
            // Where the display's top row (the banner, the task line, the buttons and the map) is not.
            const ScreenRect area{{0.0f, cMarkerTopBand * scale},
                                  glm::vec2(view.screen) - glm::vec2(0.0f, cMarkerTopBand * scale)};
            glm::vec2 at;
            m.onScreen = Project(view.camera, glm::vec2(view.screen), m.arrow, at) && area.Contains(at);
            if (m.onScreen) {
                m.screenPoint = at;
                labelAt = at - glm::vec2(0.0f, 30.0f * scale);
            } else {
                m.screenPoint = ToEdge(area, at, cMarkerEdgeMargin * scale, m.edgeAngle);
                labelAt = m.screenPoint - glm::vec2(std::cos(m.edgeAngle), std::sin(m.edgeAngle)) * 46.0f * scale;
            }
        }
        view.markers.push_back(m);
        if (!view.camera.camera) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::lround(m.distance)));
        WidgetDraw d;
        d.kind = WidgetKind::Text;
        d.object = p.object;
        d.rect.size = glm::vec2(120.0f, 32.0f) * scale;
        d.rect.min = labelAt - d.rect.size * 0.5f;
        d.drawRect = d.rect;
        d.colour = cLightText;
        d.text = text;
        d.fontPixels = 22.0f * scale;
        d.blocksPresses = false;
        d.outlined = true;
        view.widgets.push_back(std::move(d));
    }
}

/// The objects a frame is built from, in scene order, active or not: those holding a component the
/// view reads (particles, map icons, cameras, meshes, models, canvases) or tagged as the one playing.
/// Nothing else can add to a frame, so the walk over the whole hierarchy each frame is made once for
/// each structure of the world (World::StructureVersion: objects made, moved, renamed, retagged or
/// destroyed, components attached), and a frame looks only at these, each as it stands then.
struct ViewObjects {
    enum Holds : std::uint8_t {
        cParticles = 1,
        cMapIcon = 2,
        cCamera = 4,
        cScene = 8,  // a mesh renderer or a model
        cCanvas = 16,
        cTagged = 32,  // "Player" or "Car"
    };
    struct Entry {
        SceneObject* object;
        std::uint8_t holds;
    };
    std::uint64_t version = 0;
    bool built = false;
    std::vector<Entry> entries;

    static constexpr WorldLocal<ViewObjects> Of{};
};

const ViewObjects& ViewObjectsOf(const World& world) {
    // The world's own slot for it; the list changes nothing in the world.
    ViewObjects& v = ViewObjects::Of.In(const_cast<World&>(world));
    if (v.built && v.version == world.StructureVersion()) return v;
    v.built = true;
    v.version = world.StructureVersion();
    v.entries.clear();
    world.ForEachObject([&](SceneObject& o) {
        std::uint8_t holds = 0;
        if (o.CompareTag("Player") || o.CompareTag("Car")) holds |= ViewObjects::cTagged;
        for (const auto& c : o.Components()) {
            if (SceneObject::IsA<ParticleSystem>(*c)) holds |= ViewObjects::cParticles;
            if (SceneObject::IsA<MapIcon>(*c)) holds |= ViewObjects::cMapIcon;
            if (SceneObject::IsA<Camera>(*c)) holds |= ViewObjects::cCamera;
            if (SceneObject::IsA<MeshRenderer>(*c) || SceneObject::IsA<Model>(*c)) holds |= ViewObjects::cScene;
            if (SceneObject::IsA<Canvas>(*c)) holds |= ViewObjects::cCanvas;
        }
        if (holds) v.entries.push_back({&o, holds});
    });
    return v;
}

/// The walk of World::ForEachActiveObject (with its `hidden`), over the view's objects only: `visit`
/// sees each active one, `hidden` each inactive one whose parent is active (or that is a root) —
/// the top of an inactive subtree — in scene order. Only objects holding one of `wanted` are shown.
template <class Visit, class Hidden>
void ForEachViewObject(const World& world, std::uint8_t wanted, Visit&& visit, Hidden&& hidden) {
    for (const ViewObjects::Entry& e : ViewObjectsOf(world).entries) {
        if (!(e.holds & wanted)) continue;
        SceneObject& o = *e.object;
        if (o.ActiveInHierarchy()) {
            visit(o);
        } else {
            const Transform* parent = o.GetTransform().Parent();
            if (!parent || parent->Object().ActiveInHierarchy()) hidden(o);
        }
    }
}

}  // namespace

Camera* ActiveCamera(const World& world) {
    Camera* best = nullptr;
    ForEachViewObject(
        world, ViewObjects::cCamera,
        [&](SceneObject& o) {
            for (Camera* c : o.GetComponents<Camera>())
                if (c->IsEnabled() && !c->targetImage && (!best || c->depth > best->depth)) best = c;
        },
        [](SceneObject&) {});
    return best;
}

FrameView BuildFrameView(const World& world, glm::ivec2 screen, const SpritePalette* palette, FrameParts parts) {
    FrameView view;
    view.screen = glm::max(screen, glm::ivec2(1));
    view.lightDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));

    if (const Camera* camera = ActiveCamera(world)) {
        view.camera = MakeViewCamera(*camera, view.screen);
        view.clearColour = cSky;
    } else {
        view.clearColour = cNoCamera;
    }

    struct RootCanvas {
        const SceneObject* object;
        int sortOrder;
        bool closing;  // hidden by its own flag while its PanelTween runs
    };
    std::vector<RootCanvas> canvases;
    std::vector<InsetCamera> insets;
    std::vector<glm::mat4> nodeMatrices;
    std::vector<MapPin> pins;
    const SceneObject* player = nullptr;
    const SceneObject* car = nullptr;
    view.time = world.GetTime().time;
    const double now = world.GetTime().unscaledTime;
    // A popup that is a canvas of its own is drawn closing after it is hidden: of what is inactive,
    // only the top of a hidden subtree can be one (below it the parent is inactive too).
    const auto hidden = [&](SceneObject& o) {
        const Transform* parent = o.GetTransform().Parent();
        const Canvas* canvas = o.GetComponent<Canvas>();
        const PanelTween* tween = o.GetComponent<PanelTween>();
        if (!o.ActiveSelf() && (!parent || parent->Object().ActiveInHierarchy()) && canvas &&
            canvas->IsEnabled() && tween && tween->IsEnabled() && tween->Closing(now)) {
            for (const Transform* p = parent; p; p = p->Parent())
                if (p->Object().GetComponent<Canvas>()) return;
            canvases.push_back({&o, canvas->sortOrder, true});
        }
    };
    std::uint8_t wanted = ViewObjects::cParticles | ViewObjects::cMapIcon | ViewObjects::cCamera |
                          ViewObjects::cCanvas | ViewObjects::cTagged;
    if (parts.scene) wanted |= ViewObjects::cScene;
    ForEachViewObject(world, wanted, [&](SceneObject& o) {
        if (!player && o.CompareTag("Player")) player = &o;
        if (!car && o.CompareTag("Car")) car = &o;
        for (const ParticleSystem* p : o.GetComponents<ParticleSystem>())
            if (p->Showing())
                view.particles.push_back(
                    {p->effect, o.GetTransform().Position(), static_cast<float>(p->Age()), &o});
        if (const MapIcon* icon = o.GetComponent<MapIcon>(); icon && icon->IsEnabled())
            pins.push_back({o.GetTransform().Position(), icon->color, icon->size, &o});
        for (const Camera* c : o.GetComponents<Camera>())
            if (c->IsEnabled())
                if (const SceneObject* image = c->targetImage.Get()) insets.push_back({image, c});
        if (parts.scene) {
            if (const MeshRenderer* r = o.GetComponent<MeshRenderer>(); r && r->IsEnabled()) {
                const MeshFilter* f = o.GetComponent<MeshFilter>();
                if (f && f->mesh)
                    view.meshes.push_back({f->mesh, o.GetTransform().LocalToWorldMatrix(), r->color, &o});
            }
            if (const Model* m = o.GetComponent<Model>(); m && m->IsEnabled()) AddModel(view, *m, nodeMatrices);
        }
        const Canvas* canvas = o.GetComponent<Canvas>();
        if (!canvas || !canvas->IsEnabled()) return;
        // Only root canvases start a walk; nested ones are met inside their parent's walk.
        for (const Transform* p = o.GetTransform().Parent(); p; p = p->Parent())
            if (p->Object().GetComponent<Canvas>()) return;
        canvases.push_back({&o, canvas->sortOrder, false});
    }, hidden);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const RootCanvas& a, const RootCanvas& b) { return a.sortOrder < b.sortOrder; });

    AddMarkers(view, player ? player : car, pins);
    WidgetCollector collect(view, palette, insets, now, pins);
    for (const RootCanvas& root : canvases) {
        const SceneObject* c = root.object;
        // Canvas groups above a canvas still count.
        Inherited in;
        for (const Transform* p = c->GetTransform().Parent(); p; p = p->Parent())
            for (const CanvasGroup* g : p->Object().GetComponents<CanvasGroup>()) {
                if (!g->IsEnabled()) continue;
                in.alpha *= g->alpha;
                in.blocksPresses = in.blocksPresses && g->blocksRaycasts;
            }
        const float fade = c->GetComponent<Canvas>()->FadeAlpha(now);
        in.alpha *= fade;
        in.tweenAlpha *= fade;
        if (root.closing)
            collect.VisitGhostRoot(*c, in);
        else
            collect.Visit(*c, in, true);
    }
    return view;
}

const SceneObject* FrameHits::WidgetAt(glm::vec2 point) const {
    for (auto it = mView.widgets.rbegin(); it != mView.widgets.rend(); ++it)
        if (it->blocksPresses && it->rect.Contains(point)) return it->object;
    return nullptr;
}

std::optional<ScreenRect> FrameHits::RectOf(const SceneObject& object) const {
    std::optional<ScreenRect> rect;
    for (const WidgetDraw& w : mView.widgets)
        if (w.object == &object) rect = w.rect;
    return rect;
}

Hit HitTest(const FrameView& view, glm::vec2 point) {
    Hit hit;
    hit.widget = FrameHits(view).WidgetAt(point);
    hit.button = dynamic_cast<Button*>(FindPointerTarget(hit.widget));
    return hit;
}

}  // namespace fd
