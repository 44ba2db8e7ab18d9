// A pin for the maps: an object carrying one shows as a coloured dot on every image a camera draws
// into (the minimap), where that camera sees it, or at the image's edge towards it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fd {

class MapIcon : public Component {
public:
    FD_COMPONENT(MapIcon)
    static void Describe(TypeInfo<MapIcon>& t) {
        FD_FIELD(t, color);
        FD_FIELD(t, size);
    }

    glm::vec4 color{0.25f, 0.55f, 1.0f, 1.0f};
    /// Its side, reference pixels.
    float size = 16.0f;
};

}  // namespace fd
