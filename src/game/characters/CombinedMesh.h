// Merges the meshes of a group of static props into one mesh on the group's parent at creation.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fd {

/// On creation (f_CombineMesh): collects the mesh filters of the own object and its active
/// descendants (hierarchy order, own first), deactivates each filter's object, gives the own
/// MeshFilter a new mesh that is all of them merged in world coordinates, activates the own object
/// again and then places it: local scale `givenscale`, world rotation `givenrotation` (Euler
/// degrees), local position `givenposition`. Nothing undoes the merge. The own object must carry a
/// MeshFilter (a scene fault otherwise, logged after the pieces were already hidden).
class CombinedMesh : public Component {
public:
    FD_COMPONENT(CombinedMesh)
    static void Describe(TypeInfo<CombinedMesh>& t) {
        FD_FIELD(t, givenposition);
        FD_FIELD(t, givenscale);
        FD_FIELD(t, givenrotation);
        FD_OP(t, f_CombineMesh);
    }

    void Awake() override { f_CombineMesh(); }
    void f_CombineMesh();

    glm::vec3 givenposition{0.0f};
    glm::vec3 givenscale{0.0f};     ///< (0, 0, 0) by default: scenes must set it
    glm::vec3 givenrotation{0.0f};  ///< degrees
};

}  // namespace fd
