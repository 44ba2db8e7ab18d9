// Where a widget lands on a screen of a given size: RectLayout resolved against its parents.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/ScreenRect.h"

namespace fd {

class SceneObject;

/// Layouts are written for a 1280 x 720 reference screen.
inline constexpr glm::vec2 cReferenceScreen{1280.0f, 720.0f};

/// Pixels per reference pixel on a screen of `screen` pixels: the smaller of the two ratios, so a
/// layout made for 16:9 fits whole on any shape (wider screens get room at the sides, taller ones
/// above and below). [Limit: screen sides >= 1]
float LayoutScale(glm::ivec2 screen);

/// The rectangle of `object` on the screen. Each RectLayout on the way down from the canvas places its
/// object inside the parent's rectangle: the anchor (0..1, y up) picks a point of the parent, the offset
/// (reference pixels, y up) moves from there, and the pivot (0..1 of the object's own size) is the point of
/// the object that lands on it. Objects without a RectLayout, or with one that stretches, share their
/// parent's rectangle; a root is the whole screen.
ScreenRect ResolveRect(const SceneObject& object, glm::ivec2 screen);

}  // namespace fd
