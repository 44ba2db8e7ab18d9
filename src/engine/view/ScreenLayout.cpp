// Layout resolution works in y-up coordinates (as the layouts are written) and flips to the screen's
// y-down only at the end.
#include "engine/view/ScreenLayout.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace fd {

float LayoutScale(glm::ivec2 screen) {
    const glm::vec2 s = glm::max(glm::vec2(screen), glm::vec2(1.0f));
    return std::min(s.x / cReferenceScreen.x, s.y / cReferenceScreen.y);
}

namespace {

/// y-up rectangle: min is the bottom-left corner.
struct UpRect {
    glm::vec2 min;
    glm::vec2 size;
};

UpRect Resolve(const SceneObject& object, glm::vec2 screen, float scale) {
    const Transform* parent = object.GetTransform().Parent();
    const UpRect outer = parent ? Resolve(parent->Object(), screen, scale) : UpRect{glm::vec2(0.0f), screen};
    const RectLayout* layout = object.GetComponent<RectLayout>();
    if (!layout || layout->stretch) return outer;
    const glm::vec2 size = layout->size * scale;
    const glm::vec2 pivotAt = outer.min + layout->anchor * outer.size + layout->offset * scale;
    return {pivotAt - layout->pivot * size, size};
}

}  // namespace

ScreenRect ResolveRect(const SceneObject& object, glm::ivec2 screen) {
    const glm::vec2 s = glm::max(glm::vec2(screen), glm::vec2(1.0f));
    const UpRect r = Resolve(object, s, LayoutScale(screen));
    return {{r.min.x, s.y - (r.min.y + r.size.y)}, r.size};
}

}  // namespace fd
