// The one walk from a screen point's widget to what takes the press; the targets decide what a
// press means (a click, a deflection, a drag, a held button).
#include "engine/ui/PointerRouter.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace fd {

// Routes each pointer to the target it went down on until it is released or cancelled. Down finds
// the target by climbing from the widget hit and files it in mHeld under the pointer's id; Move,
// Up and Cancel look it up there, so a drag stays with its target wherever the point goes. Hover
// is tracked apart from presses, in mHovered. Targets are kept as component Refs, and one
// destroyed in the meantime is skipped.
PointerTarget* FindPointerTarget(const SceneObject* widget) {
    for (const SceneObject* o = widget; o;) {
        if (PointerTarget* t = o->GetComponent<PointerTarget>()) return t;
        // Tested after the target, so a target on the canvas's own object still takes the press.
        if (o->GetComponent<Canvas>()) return nullptr;
        const Transform* p = o->GetTransform().Parent();
        o = p ? &p->Object() : nullptr;
    }
    return nullptr;
}

PointerTarget* PointerRouter::Live(const Held& h) const {
    Component* c = h.target.Get();
    // The Ref holds a Component; the cast crosses to its PointerTarget side, as a class like
    // Button derives from both.
    return c ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

PointerEvent PointerRouter::Event(const PointerSurface& surface, const Held& h, PointerId id, glm::vec2 point,
                                  glm::vec2 delta) const {
    PointerEvent e;
    e.id = id;
    e.point = point;
    e.delta = delta;
    // The rectangle stays empty when the target is gone or paints none, so targets must check it.
    if (const Component* c = h.target.Get()) e.rect = surface.RectOf(c->Object());
    return e;
}

PointerRouter::Landing PointerRouter::Down(const PointerSurface& surface, PointerId id, glm::vec2 point) {
    Landing landing;
    landing.widget = surface.WidgetAt(point);
    landing.target = FindPointerTarget(landing.widget);
    Held held;
    if (auto* c = dynamic_cast<Component*>(landing.target)) {
        held.target = Ref<Component>(*c);
        held.free = false;
    }
    // Filed before the target is told, so a Cancel made from within OnPointerDown finds the
    // pointer.
    mHeld[id] = held;
    if (landing.target) landing.target->OnPointerDown(Event(surface, held, id, point, glm::vec2(0.0f)));
    return landing;
}

void PointerRouter::Move(const PointerSurface& surface, PointerId id, glm::vec2 point, glm::vec2 delta) {
    auto it = mHeld.find(id);
    if (it == mHeld.end()) return;
    if (PointerTarget* t = Live(it->second)) t->OnPointerMove(Event(surface, it->second, id, point, delta));
}

void PointerRouter::Up(const PointerSurface& surface, PointerId id, glm::vec2 point) {
    auto it = mHeld.find(id);
    if (it == mHeld.end()) return;
    // Copied because erasing invalidates the iterator. The entry goes first, so the router already
    // counts the pointer as up while the target acts.
    const Held h = it->second;
    mHeld.erase(it);
    PointerTarget* t = Live(h);
    if (!t) return;
    // Compares targets, not widgets: a press on a button's label released on its bare edge is
    // still over the button.
    const bool over = FindPointerTarget(surface.WidgetAt(point)) == t;
    t->OnPointerUp(Event(surface, h, id, point, glm::vec2(0.0f)), over);
}

void PointerRouter::Cancel(PointerId id) {
    auto it = mHeld.find(id);
    if (it == mHeld.end()) return;
    const Held h = it->second;
    mHeld.erase(it);
    if (PointerTarget* t = Live(h)) t->OnPointerCancel();
}

void PointerRouter::CancelAll() {
    // Copied: a target's cancel may not touch this router, but the map is not walked while it acts.
    const auto held = std::exchange(mHeld, {});
    for (const auto& [id, h] : held)
        if (PointerTarget* t = Live(h)) t->OnPointerCancel();
}

PointerRouter::Landing PointerRouter::Tap(const PointerSurface& surface, PointerId id, glm::vec2 point) {
    const Landing landing = Down(surface, id, point);
    Up(surface, id, point);
    return landing;
}

void PointerRouter::Hover(const PointerSurface& surface, glm::vec2 point) {
    PointerTarget* now = FindPointerTarget(surface.WidgetAt(point));
    PointerTarget* before = mHovered.Get() ? dynamic_cast<PointerTarget*>(mHovered.Get()) : nullptr;
    // Moving between widgets of one target sends nothing.
    if (now == before) return;
    // Cleared before the calls, and left empty when the new point has no target.
    mHovered = nullptr;
    if (before) before->OnPointerHover(false);
    if (auto* c = dynamic_cast<Component*>(now)) {
        mHovered = Ref<Component>(*c);
        now->OnPointerHover(true);
    }
}

void PointerRouter::HoverLeave() {
    PointerTarget* before = mHovered.Get() ? dynamic_cast<PointerTarget*>(mHovered.Get()) : nullptr;
    mHovered = nullptr;
    if (before) before->OnPointerHover(false);
}

bool PointerRouter::FreeDrag(PointerId id) const {
    auto it = mHeld.find(id);
    // An id that is not down is not a free drag.
    return it != mHeld.end() && it->second.free;
}

}  // namespace fd
