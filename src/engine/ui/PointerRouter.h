// Screen points from the window, a script or the bot, handed to whatever they land on.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/PointerTarget.h"

namespace fd {

class Component;
class SceneObject;

/// What the router asks of the frame on screen (the view's frame answers it: FrameHits).
class PointerSurface {
public:
    virtual ~PointerSurface() = default;
    /// The top-most painted widget under `point` that takes presses, or null.
    virtual const SceneObject* WidgetAt(glm::vec2 point) const = 0;
    /// Where `object` is painted, or nothing when it paints no rectangle.
    virtual std::optional<ScreenRect> RectOf(const SceneObject& object) const = 0;
};

/// The target a press on `widget` goes to: the first PointerTarget component on the widget's object
/// or, failing that, on the nearest ancestor with one, never past the canvas the widget is in (a
/// button's label passes the press to its button; a panel swallows a press meant for what is behind
/// it). Null for a null widget or when nothing up to the canvas takes presses.
PointerTarget* FindPointerTarget(const SceneObject* widget);

/// One router per source of points (the window, a script, the bot). Each pointer is routed alone,
/// so several fingers hold several controls at once. A pointer that goes down on no target is free:
/// its moves are for the 3D view (FreeDrag).
class PointerRouter {
public:
    /// What a press landed on: the widget hit (null: none) and its target (null: none takes it).
    struct Landing {
        const SceneObject* widget = nullptr;
        PointerTarget* target = nullptr;
    };
    Landing Down(const PointerSurface& surface, PointerId id, glm::vec2 point);
    void Move(const PointerSurface& surface, PointerId id, glm::vec2 point, glm::vec2 delta);
    void Up(const PointerSurface& surface, PointerId id, glm::vec2 point);
    /// Takes one pointer away without acting (OnPointerCancel).
    void Cancel(PointerId id);
    /// Takes every pointer away (the window lost focus).
    void CancelAll();
    /// A press and a release at one point, as a tap or a click is.
    Landing Tap(const PointerSurface& surface, PointerId id, glm::vec2 point);

    /// The mouse at `point` with no button down: the target under it hears OnPointerHover(true), the
    /// one it was over before OnPointerHover(false).
    void Hover(const PointerSurface& surface, glm::vec2 point);
    /// The mouse left the window: the target it was over hears OnPointerHover(false).
    void HoverLeave();

    /// True while `id` is down and went down on no target.
    bool FreeDrag(PointerId id) const;

private:
    struct Held {
        Ref<Component> target;
        bool free = true;  // went down on no target
    };
    PointerTarget* Live(const Held& h) const;
    PointerEvent Event(const PointerSurface& surface, const Held& h, PointerId id, glm::vec2 point,
                       glm::vec2 delta) const;

    std::map<PointerId, Held> mHeld;
    Ref<Component> mHovered;
};

}  // namespace fd
