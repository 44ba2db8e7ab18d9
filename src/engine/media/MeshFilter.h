// The mesh an object has (drawn by its MeshRenderer, collided with by its MeshCollider).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/media/Mesh.h"

namespace fd {

class MeshFilter : public Component {
public:
    FD_COMPONENT(MeshFilter)
    static void Describe(TypeInfo<MeshFilter>& t) { FD_FIELD(t, mesh); }
    std::shared_ptr<Mesh> mesh;
};

}  // namespace fd
