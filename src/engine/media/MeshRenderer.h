// Draws the object's MeshFilter mesh with its materials, or in a flat colour without them.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace fd {

class MeshRenderer : public Component {
public:
    FD_COMPONENT(MeshRenderer)
    static void Describe(TypeInfo<MeshRenderer>& t) {
        FD_FIELD(t, materials);
        FD_FIELD(t, color);
    }
    std::vector<Material> materials;
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
};

}  // namespace fd
