// What a pointer (the mouse, a finger) can press: buttons and the on-screen touch controls.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/ui/ScreenRect.h"

namespace fd {

/// One pointer: the mouse is cMousePointer, each finger its own id.
using PointerId = std::int64_t;
inline constexpr PointerId cMousePointer = -1;

struct PointerEvent {
    PointerId id = cMousePointer;
    glm::vec2 point{0.0f};  ///< screen pixels from the top-left corner, y down
    glm::vec2 delta{0.0f};  ///< moves: pixels since the last event of this pointer, y down
    /// Where the target's own object is painted this frame; nothing when it paints no rectangle.
    std::optional<ScreenRect> rect;
};

/// How a target's own widget is drawn now beyond its colour: a tint multiplied into its picture and a
/// scale of it and everything under it about its middle (pressed buttons shrink a little). Drawing
/// only: what a pointer hits stays where the layout puts it.
struct PressLook {
    glm::vec4 tint{1.0f};
    float scale = 1.0f;
};

/// Implemented beside Component by what takes presses. A pointer that goes down on the target's
/// object, or on a widget under it with no target of its own, is the target's until it goes up or is
/// cancelled, wherever it moves. The PointerRouter calls these; a target that is destroyed while it
/// holds a pointer hears nothing more.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
    virtual void OnPointerMove(const PointerEvent&) {}
    /// `over`: the pointer lifts over this same target (a button's click; sliding off cancels it).
    virtual void OnPointerUp(const PointerEvent&, bool /*over*/) {}
    /// The pointer is taken away (the window lost focus): let go without acting.
    virtual void OnPointerCancel() {}
    /// The mouse came over this target (true) or left it (false) without a button down; touch has
    /// no hover.
    virtual void OnPointerHover(bool /*over*/) {}
    /// Its look this frame (resting: no tint, no scale).
    virtual PressLook LookNow() const { return {}; }
};

}  // namespace fd
