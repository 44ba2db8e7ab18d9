// An icon drawn on its object's own rectangle (a button's mark beside or instead of its label),
// without an object of its own: scenes load as many objects as before.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

class IconMark : public Component {
public:
    FD_COMPONENT(IconMark)
    static void Describe(TypeInfo<IconMark>& t) {
        FD_FIELD(t, sprite);
        FD_FIELD(t, size);
        FD_FIELD(t, offset);
    }

    /// An icon of content/ui/icons.json, tinted by its colour in the sprite palette.
    Sprite sprite;
    /// Its side, reference pixels.
    float size = 40.0f;
    /// From the middle of the object's rectangle to the icon's middle, reference pixels (y up).
    glm::vec2 offset{0.0f};
};

}  // namespace fd
