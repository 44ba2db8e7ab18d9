// Where a widget lands on a screen of a given size: RectLayout resolved against its parents.
#pragma once

#include <glm/glm.hpp>

namespace fd {

class SceneObject;

/// Layouts are written for a 1280 x 720 reference screen.
inline constexpr glm::vec2 cReferenceScreen{1280.0f, 720.0f};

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

/// Pixels per reference pixel on a screen of `screen` pixels: the smaller of the two ratios, so a
/// layout made for 16:9 fits whole on any shape (wider screens get room at the sides, taller ones
/// above and below). [Limit: screen sides >= 1]
float LayoutScale(glm::ivec2 screen);

/// The rectangle of `object` on the screen. Each RectLayout on the way down from the canvas places its
/// object inside the parent's rectangle: the anchor (0..1, y up) picks a point of the parent, the offset
/// (reference pixels, y up) moves from there, and the pivot (0..1 of the object's own size) is the point of
/// the object that lands on it. Objects without a RectLayout share their parent's rectangle; a root
/// is the whole screen.
ScreenRect ResolveRect(const SceneObject& object, glm::ivec2 screen);

}  // namespace fd
