// The on-screen track pad: finger drags become the engine's "Mouse X" and "Mouse Y" axes.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/InputActionNames.h"
#include "engine/ui/PointerTarget.h"

namespace fd {

/// On the track pad object. A pointer held on it reports each move in screen pixels (Drag; x right,
/// y up); the pad adds up this frame's drags times `sensitivity` and writes the sums to the Input axes at
/// once, so the frame's Update reads the movement since the last frame. After LateUpdate the axes it fed go
/// back to 0 (a still finger turns nothing). While the object is inactive (or the component disabled) it
/// takes no drags and feeds nothing.
class TouchPad : public Component, public PointerTarget {
public:
    FD_COMPONENT(TouchPad)
    static void Describe(TypeInfo<TouchPad>& t) {
        FD_FIELD(t, xAxis);
        FD_FIELD(t, yAxis);
        FD_FIELD(t, sensitivity);
    }

    InputAxis xAxis = InputAxis::MouseX;
    InputAxis yAxis = InputAxis::MouseY;
    float sensitivity = 0.1f;  ///< axis units per pixel

    /// False (and nothing fed) while the pad is not showing.
    bool Drag(glm::vec2 pixels);
    /// This frame's movement so far, in axis units.
    glm::vec2 Delta() const { return mDelta; }

    void OnPointerDown(const PointerEvent&) override {}
    void OnPointerMove(const PointerEvent& e) override { Drag({e.delta.x, -e.delta.y}); }

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Clear();

    glm::vec2 mDelta{0.0f};
    bool mFed = false;
};

}  // namespace fd
