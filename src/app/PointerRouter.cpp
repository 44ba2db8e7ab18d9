// The widget a pointer goes down on is found by the view's hit test; the stand-ins are looked for
// from the hit widget up to its canvas, as a press bubbles up to its handler.
#include "app/PointerRouter.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/view/FrameView.h"
#include "packages/touch/TouchButton.h"
#include "packages/touch/TouchJoystick.h"
#include "packages/touch/TouchPad.h"

namespace fd {

namespace {

// Follows each pointer from press to lift. Down hit-tests the point, picks at most one widget to
// hold and files it in mHeld under the pointer's id; Move and Up look that entry up again instead
// of hit-testing for a new target, and an id with no entry is ignored. The target is fetched from
// its Ref at every use and skipped when null. FindUp serves Down: it tests an object for T before
// testing it for a Canvas, so a T on the canvas object itself is still found.
template <class T>
T* FindUp(const SceneObject* o) {
    while (o) {
        if (T* t = o->GetComponent<T>()) return t;
        if (o->GetComponent<Canvas>()) return nullptr;
        const Transform* p = o->GetTransform().Parent();
        o = p ? &p->Object() : nullptr;
    }
    return nullptr;
}

// Screen y grows downwards, so it is negated: with centre (100, 100) and half size (50, 50), the
// point (125, 75) gives (0.5, 0.5). The half size is raised to at least 1 so an empty rectangle
// cannot divide by zero. The result is not clamped here: a point beyond the edge gives more than
// 1.
glm::vec2 Deflection(glm::vec2 point, glm::vec2 centre, glm::vec2 halfSize) {
    const glm::vec2 d = (point - centre) / glm::max(halfSize, glm::vec2(1.0f));
    return {d.x, -d.y};
}

}  // namespace

void PointerRouter::Down(const FrameView& view, PointerId id, glm::vec2 point) {
    Held held;
    const Hit hit = HitTest(view, point);
    if (hit.widget) {
        // The order decides when several handlers lie above the hit widget: joystick, then pad,
        // then touch button, and the hit test's own button only when none of these is found.
        if (TouchJoystick* stick = FindUp<TouchJoystick>(hit.widget)) {
            held.kind = Held::Kind::Joystick;
            held.target = Ref<Component>(*stick);
            // The stick's centre is the middle of the rectangle of the object it sits on; a stick with
            // no painted rectangle centres where the finger lands.
            held.centre = point;
            // With no rectangle found, the press itself deflects nothing and a move of 60 pixels
            // counts as 1.
            held.halfSize = glm::vec2(60.0f);
            for (const auto& w : view.widgets)
                if (w.object == &stick->Object()) {
                    held.centre = w.rect.Centre();
                    held.halfSize = w.rect.size * 0.5f;
                }
            stick->SetValue(Deflection(point, held.centre, held.halfSize));
        } else if (TouchPad* pad = FindUp<TouchPad>(hit.widget)) {
            held.kind = Held::Kind::Pad;
            held.target = Ref<Component>(*pad);
        } else if (TouchButton* touch = FindUp<TouchButton>(hit.widget)) {
            held.kind = Held::Kind::TouchButton;
            held.target = Ref<Component>(*touch);
            touch->Press();
        } else if (hit.button) {
            held.kind = Held::Kind::Button;
            held.target = Ref<Component>(*hit.button);
        }
    }
    // Stored even when nothing took the press, because FreeDrag knows a free pointer by an entry
    // of kind None.
    mHeld[id] = held;
}

void PointerRouter::Move(const FrameView&, PointerId id, glm::vec2 point, glm::vec2 delta) {
    auto it = mHeld.find(id);
    if (it == mHeld.end()) return;
    Held& h = it->second;
    Component* target = h.target.Get();
    if (!target) return;
    // The casts here and in Up rely on Down having set kind and target together.
    if (h.kind == Held::Kind::Joystick)
        static_cast<TouchJoystick*>(target)->SetValue(Deflection(point, h.centre, h.halfSize));
    else if (h.kind == Held::Kind::Pad)
        static_cast<TouchPad*>(target)->Drag({delta.x, -delta.y});
}

void PointerRouter::Up(const FrameView& view, PointerId id, glm::vec2 point) {
    auto it = mHeld.find(id);
    if (it == mHeld.end()) return;
    // Copied because the erase destroys the entry; erasing first also ends the hold when the
    // target is gone.
    const Held h = it->second;
    mHeld.erase(it);
    Component* target = h.target.Get();
    if (!target) return;
    switch (h.kind) {
        case Held::Kind::Joystick:
            static_cast<TouchJoystick*>(target)->Release();
            break;
        case Held::Kind::TouchButton:
            static_cast<TouchButton*>(target)->Release();
            break;
        case Held::Kind::Button:
            // The point is hit-tested afresh, and the click needs the very button the press landed
            // on.
            if (HitTest(view, point).button == target) static_cast<Button*>(target)->Click();
            break;
        default:
            break;
    }
}

void PointerRouter::ReleaseAll() {
    for (auto& [id, h] : mHeld) {
        Component* target = h.target.Get();
        if (!target) continue;
        if (h.kind == Held::Kind::Joystick) static_cast<TouchJoystick*>(target)->Release();
        if (h.kind == Held::Kind::TouchButton) static_cast<TouchButton*>(target)->Release();
    }
    // Held buttons are dropped without a click, and a later Move or Up for these ids does nothing.
    mHeld.clear();
}

bool PointerRouter::FreeDrag(PointerId id) const {
    auto it = mHeld.find(id);
    return it != mHeld.end() && it->second.kind == Held::Kind::None;
}

}  // namespace fd
