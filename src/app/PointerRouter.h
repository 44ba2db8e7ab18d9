// Mouse buttons and fingers on the screen, turned into presses of the game's widgets: buttons, the
// on-screen joystick, the track pad and the touch buttons. Knows nothing of SDL, so tests drive it.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>

#include "engine/core/Ref.h"

namespace fd {
class World;
class Component;
class Button;
class TouchJoystick;
class TouchPad;
class TouchButton;
struct FrameView;

/// One pointer: the mouse is cMouse, each finger its own id.
using PointerId = std::int64_t;
inline constexpr PointerId cMouse = -1;

/// A pointer that goes down on a widget keeps it until it goes up, wherever it moves:
///  - a TouchJoystick (on the widget or an ancestor) is deflected by the pointer's offset from the
///    widget's centre over half its size (y up), and let go when the pointer lifts;
///  - a TouchPad turns the pointer's moves into drags (y up);
///  - a TouchButton is held while the pointer is down;
///  - a Button is clicked when the pointer lifts over the same button (sliding off cancels), which
///    the Button then accepts or refuses as any click.
/// A pointer that goes down on no widget is free: its moves are for the 3D view (FreeDrag).
class PointerRouter {
public:
    void Down(const FrameView& view, PointerId id, glm::vec2 point);
    void Move(const FrameView& view, PointerId id, glm::vec2 point, glm::vec2 delta);
    void Up(const FrameView& view, PointerId id, glm::vec2 point);
    /// Lets go of everything held (the window lost focus).
    void ReleaseAll();

    /// True while `id` is down and went down on no widget.
    bool FreeDrag(PointerId id) const;

private:
    struct Held {
        Ref<Component> target;  // the joystick, pad, touch button or button it went down on
        enum class Kind { None, Joystick, Pad, TouchButton, Button } kind = Kind::None;
        glm::vec2 centre{0.0f};
        glm::vec2 halfSize{1.0f};
    };
    std::map<PointerId, Held> mHeld;
};

}  // namespace fd
