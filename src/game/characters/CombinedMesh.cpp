// Static mesh combining for prop groups.
#include "game/characters/CombinedMesh.h"

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshCombine.h"
#include "engine/media/MeshFilter.h"

namespace fd {

namespace {
// Walks the own flags rather than ActiveInHierarchy: while the group's object is being switched on,
// the engine marks its children active only after the group's own Awake has run.
void CollectFilters(SceneObject& o, std::vector<MeshFilter*>& out) {
    for (MeshFilter* f : o.GetComponents<MeshFilter>()) out.push_back(f);
    for (Transform* child : o.GetTransform().Children())
        if (child->Object().ActiveSelf()) CollectFilters(child->Object(), out);
}
}  // namespace

void CombinedMesh::f_CombineMesh() {
    std::vector<MeshFilter*> filters;
    CollectFilters(Object(), filters);

    std::vector<CombineInstance> pieces;
    pieces.reserve(filters.size());
    // Matrices are all read before anything is hidden; hiding does not move objects, but the
    // filters' objects may be deactivated in any order below.
    for (MeshFilter* f : filters)
        pieces.push_back({f->mesh, f->Object().GetTransform().LocalToWorldMatrix()});
    for (MeshFilter* f : filters) f->Object().SetActive(false);

    MeshFilter* own = &Require<MeshFilter>();
    CombineResult combined = CombineMeshes(pieces);
    for (const auto& line : combined.skipped)
        GetWorld().GetLog().Warning("CombinedMesh on " + Object().Path() + " skipped " + line);
    own->mesh = std::make_shared<Mesh>(std::move(combined.mesh));

    Object().SetActive(true);
    Transform& self = GetTransform();
    self.SetLocalScale(givenscale);
    self.SetEulerAngles(givenrotation);
    self.SetLocalPosition(givenposition);
}

}  // namespace fd
