// The on-screen joystick: feeds the engine's "Horizontal" and "Vertical" axes while it is showing.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace fd {

/// On the joystick object. The client reports the stick's deflection (SetValue, from pointer events;
/// Release when the finger lifts); the stick writes it to the Input axes at once. While the object is
/// inactive (or the component disabled) it takes no touches and feeds nothing: hiding it lets go of
/// the stick, which sets both axes back to 0 once (axes it never fed are left to the keyboard or a
/// script).
class TouchJoystick : public Component {
public:
    FD_COMPONENT(TouchJoystick)
    static void Describe(TypeInfo<TouchJoystick>& t) {
        FD_FIELD(t, horizontalAxis);
        FD_FIELD(t, verticalAxis);
        FD_OP(t, Release);
    }

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    /// x right, y up, each -1..1; longer than 1 is shortened to the unit circle. False (and nothing
    /// fed) while the stick is not showing.
    bool SetValue(glm::vec2 value);
    void Release() { SetValue(glm::vec2(0.0f)); }
    glm::vec2 Value() const { return mValue; }

    void OnDisable() override;

private:
    glm::vec2 mValue{0.0f};
    bool mFed = false;
};

}  // namespace fd
