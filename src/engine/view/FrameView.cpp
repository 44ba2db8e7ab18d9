// The frame's draw list. Canvases are collected first so their paint order can follow sortOrder; the
// walk inside a canvas carries the canvas-group state down the tree.
#include "engine/view/FrameView.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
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
#include "engine/ui/TextLabel.h"
#include "engine/view/FrameHits.h"
#include "engine/view/SpritePalette.h"
#include "engine/view/WidgetStyle.h"

namespace fd {

namespace {

constexpr glm::vec4 cSky{0.55f, 0.72f, 0.88f, 1.0f};
constexpr glm::vec4 cNoCamera{0.08f, 0.09f, 0.11f, 1.0f};
constexpr glm::vec4 cDarkText{0.08f, 0.08f, 0.10f, 1.0f};
constexpr glm::vec4 cLightText{1.0f, 1.0f, 1.0f, 1.0f};

bool Live(const Component* c) {
    return c && c->IsActiveAndEnabled();
}

float Luminance(glm::vec4 c) {
    return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}

/// What the walk inside a canvas carries from a parent to its children.
struct Inherited {
    float alpha = 1.0f;
    bool blocksPresses = true;
};

ViewCamera MakeViewCamera(const Camera& camera, glm::ivec2 screen);

/// Which of the kinds the frame reads a component is (as dynamic_cast has it, subclasses too), worked
/// out once per component type: the walk looks at every component of every active object each frame.
struct Kinds {
    bool camera = false, meshRenderer = false, meshFilter = false, model = false, canvas = false;
};
const Kinds& KindsOf(const Component& c) {
    struct Slot {
        const TypeInfoBase* type = nullptr;
        Kinds kinds;
    };
    // A small table keyed by the type's address; a slot another type took is simply worked out again.
    thread_local std::array<Slot, 256> known{};
    const TypeInfoBase* type = &c.Type();
    Slot& slot = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % known.size()];
    if (slot.type != type) {
        const Component* p = &c;
        slot.type = type;
        slot.kinds = {dynamic_cast<const Camera*>(p) != nullptr,
                      dynamic_cast<const MeshRenderer*>(p) != nullptr,
                      dynamic_cast<const MeshFilter*>(p) != nullptr, dynamic_cast<const Model*>(p) != nullptr,
                      dynamic_cast<const Canvas*>(p) != nullptr};
    }
    return slot.kinds;
}

/// The first component of `o` that is a Canvas, as GetComponent<Canvas> finds it.
const Canvas* CanvasOf(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (KindsOf(*c).canvas) return static_cast<const Canvas*>(c.get());
    return nullptr;
}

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

/// An image and the camera that draws into it.
struct InsetCamera {
    const SceneObject* image;
    const Camera* camera;
};

class WidgetCollector {
public:
    WidgetCollector(FrameView& view, const SpritePalette* palette, const std::vector<InsetCamera>& insets)
        : mView(view), mPalette(palette), mInsets(insets) {}

    void Visit(const SceneObject& o, Inherited in, bool isCanvasRoot) {
        if (!o.ActiveInHierarchy()) return;
        // A nested canvas is painted where it sits; disabled, it hides everything under it.
        if (!isCanvasRoot)
            if (const Canvas* c = o.GetComponent<Canvas>(); c && !c->IsEnabled()) return;
        for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled()) continue;
            in.alpha *= g->alpha;
            in.blocksPresses = in.blocksPresses && g->blocksRaycasts;
        }
        const ScreenRect rect = ResolveRect(o, mView.screen);
        if (const ImageWidget* image = o.GetComponent<ImageWidget>(); Live(image)) {
            WidgetDraw d;
            d.kind = WidgetKind::Image;
            d.object = &o;
            d.rect = rect;
            d.drawRect = rect;
            d.drawRect.size.x *= std::clamp(image->fillAmount, 0.0f, 1.0f);
            const glm::vec4 look = mPalette ? mPalette->Colour(image->sprite.name) : glm::vec4(1.0f);
            d.colour = look * image->color;
            d.colour.w *= in.alpha;
            d.sprite = image->sprite.name;
            d.blocksPresses = in.blocksPresses;
            for (const InsetCamera& inset : mInsets)
                if (inset.image == &o) {
                    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(rect.size)), glm::ivec2(1));
                    d.inset = MakeViewCamera(*inset.camera, size);
                    break;
                }
            const WidgetLook style = LookOf(d.sprite, rect, mView.screen, o.GetComponent<Button>() != nullptr,
                                            d.inset.camera != nullptr);
            d.corner = style.corner;
            d.shadow = style.shadow;
            mView.widgets.push_back(std::move(d));
            if (const IconMark* mark = o.GetComponent<IconMark>(); Live(mark) && !mark->sprite.name.empty()) {
                WidgetDraw icon = mView.widgets.back();
                icon.kind = WidgetKind::Icon;
                const float scale = LayoutScale(mView.screen);
                const glm::vec2 side(std::max(mark->size, 0.0f) * scale);
                icon.rect.min =
                    rect.Centre() + glm::vec2(mark->offset.x, -mark->offset.y) * scale - side * 0.5f;
                icon.rect.size = side;
                icon.drawRect = icon.rect;
                icon.sprite = mark->sprite.name;
                icon.colour = (mPalette ? mPalette->Colour(icon.sprite) : glm::vec4(1.0f)) * image->color;
                icon.colour.w *= in.alpha;
                icon.corner = icon.shadow = 0.0f;
                icon.inset = {};
                mView.widgets.push_back(std::move(icon));
            }
        }
        if (const TextLabel* label = o.GetComponent<TextLabel>(); Live(label) && !label->text.empty()) {
            WidgetDraw d;
            d.kind = WidgetKind::Text;
            d.object = &o;
            d.rect = rect;
            d.drawRect = rect;
            const glm::vec4 ground = GroundUnder(rect.Centre());
            const bool lightGround = ground.w > 0.0f && Luminance(ground) > 0.5f;
            d.colour = lightGround ? cDarkText : cLightText;
            d.outlined = ground.w <= 0.0f;
            d.colour.w *= in.alpha;
            d.text = label->text;
            d.fontPixels = static_cast<float>(std::max(label->fontSize, 1)) * LayoutScale(mView.screen);
            d.blocksPresses = in.blocksPresses;
            mView.widgets.push_back(std::move(d));
        }
        for (const Transform* child : o.GetTransform().Children()) Visit(child->Object(), in, false);
    }

private:
    /// The colour of the top-most clearly visible image painted so far under `point`; alpha 0 for none.
    glm::vec4 GroundUnder(glm::vec2 point) const {
        for (auto it = mView.widgets.rbegin(); it != mView.widgets.rend(); ++it)
            if (it->kind == WidgetKind::Image && it->colour.w > 0.25f && it->drawRect.Contains(point))
                return it->colour;
        return glm::vec4(0.0f);
    }

    FrameView& mView;
    const SpritePalette* mPalette;
    const std::vector<InsetCamera>& mInsets;
};

ViewCamera MakeViewCamera(const Camera& camera, glm::ivec2 screen) {
    ViewCamera v;
    v.camera = &camera;
    const Transform& t = camera.Object().GetTransform();
    v.position = t.Position();
    // The camera's own pose without scale: a scaled camera object must not squash the picture.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(t.Rotation());
    v.view = glm::inverse(pose);
    const float aspect =
        static_cast<float>(std::max(screen.x, 1)) / static_cast<float>(std::max(screen.y, 1));
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    const float nearClip = std::max(camera.nearClip, 1e-4f);
    const float farClip = std::max(camera.farClip, nearClip * 1.001f);
    v.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, nearClip, farClip);
    return v;
}

}  // namespace

Camera* ActiveCamera(const World& world) {
    Camera* best = nullptr;
    world.ForEachActiveObject([&](SceneObject& o) {
        for (const auto& component : o.Components())
            if (KindsOf(*component).camera)
                if (auto* c = static_cast<Camera*>(component.get());
                    c->IsEnabled() && !c->targetImage && (!best || c->depth > best->depth))
                    best = c;
    });
    return best;
}

FrameView BuildFrameView(const World& world, glm::ivec2 screen, const SpritePalette* palette) {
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
    };
    std::vector<RootCanvas> canvases;
    std::vector<InsetCamera> insets;
    std::vector<glm::mat4> nodeMatrices;
    world.ForEachActiveObject([&](SceneObject& o) {
        // One look at each component: the cameras in order, the first of each other kind.
        const MeshRenderer* r = nullptr;
        const MeshFilter* f = nullptr;
        const Model* m = nullptr;
        const Canvas* canvas = nullptr;
        for (const auto& component : o.Components()) {
            const Component* c = component.get();
            const Kinds& kinds = KindsOf(*c);
            if (kinds.camera)
                if (const auto* camera = static_cast<const Camera*>(c); camera->IsEnabled())
                    if (const SceneObject* image = camera->targetImage.Get())
                        insets.push_back({image, camera});
            if (kinds.meshRenderer && !r) r = static_cast<const MeshRenderer*>(c);
            if (kinds.meshFilter && !f) f = static_cast<const MeshFilter*>(c);
            if (kinds.model && !m) m = static_cast<const Model*>(c);
            if (kinds.canvas && !canvas) canvas = static_cast<const Canvas*>(c);
        }
        if (r && r->IsEnabled() && f && f->mesh)
            view.meshes.push_back({f->mesh, o.GetTransform().LocalToWorldMatrix(), r->color, &o});
        if (m && m->IsEnabled()) AddModel(view, *m, nodeMatrices);
        if (!canvas || !canvas->IsEnabled()) return;
        // Only root canvases start a walk; nested ones are met inside their parent's walk.
        for (const Transform* p = o.GetTransform().Parent(); p; p = p->Parent())
            if (CanvasOf(p->Object())) return;
        canvases.push_back({&o, canvas->sortOrder});
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const RootCanvas& a, const RootCanvas& b) { return a.sortOrder < b.sortOrder; });

    WidgetCollector collect(view, palette, insets);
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
