// A rectangle on the screen, as widgets are painted and pointers land.
#pragma once

#include <glm/glm.hpp>

namespace fd {

/// A rectangle in screen pixels: origin at the top-left corner, x right, y down (the window's own
/// convention, so mouse and touch positions compare with it directly).
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Centre() const { return min + size * 0.5f; }
    /// Half-open: a point on the right or bottom edge belongs to the neighbour.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

}  // namespace fd
