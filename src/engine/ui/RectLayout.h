// Where a widget sits on the screen.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fd {

/// Anchor (0..1 of the canvas), pivot, offset and size in pixels of a 1280 x 720 reference screen.
class RectLayout : public Component {
public:
    FD_COMPONENT(RectLayout)
    static void Describe(TypeInfo<RectLayout>& t) {
        FD_FIELD(t, anchor);
        FD_FIELD(t, pivot);
        FD_FIELD(t, offset);
        FD_FIELD(t, size);
        FD_FIELD(t, stretch);
    }
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 size{100.0f, 40.0f};
    /// Covers its parent's rectangle whole, whatever the screen's shape (a screen's background, a
    /// full-screen card): anchor, pivot, offset and size are then unused.
    bool stretch = false;
};

}  // namespace fd
