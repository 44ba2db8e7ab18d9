// A volume of the scene that walkers keep out of: the navmesh is baked with a hole there.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fd {

/// On an object whose volume agents (and anything that plans on the navmesh) should not walk into,
/// such as a spill on the floor. The volume is the local box `center` / `size` through the object's
/// transform, taken as its world-axis bounds, widened by the agent radius when the mesh is baked.
/// Read when the navmesh is baked (scene load, NavSystem::Rebuild): only while the object is active
/// and the component enabled, and not again until the next bake.
class NavAvoid : public Component {
public:
    FD_COMPONENT(NavAvoid)
    static void Describe(TypeInfo<NavAvoid>& t) {
        FD_FIELD(t, center);
        FD_FIELD(t, size);
    }

    glm::vec3 center{0.0f};  ///< local, metres
    glm::vec3 size{1.0f};    ///< local full size, metres. [Limit: > 0 on every axis]
};

}  // namespace fd
