// Baking the scene's navmesh from its static colliders, and the per-frame walk of the agents.
#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavAvoid.h"
#include "engine/nav/NavTileFile.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace fd {

namespace {

/// A local box (centre and full size) as its eight corners through `toWorld`, twelve triangles.
void AddOrientedBox(NavGeometry& g, const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size) {
    // Read before the corners are pushed, because `g` already holds the shapes added earlier and
    // the face table counts from 0.
    const auto base = static_cast<std::uint32_t>(g.vertices.size());
    const glm::vec3 h = 0.5f * size;
    // Each bit of `i` picks a side on one axis: with size (2, 4, 6), i = 5 gives the centre plus
    // (1, -2, 3).
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local =
            center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        g.vertices.push_back(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
    }
    // Corner index bits: 1 = +X, 2 = +Y, 4 = +Z. Two triangles per face.
    static constexpr std::array<std::uint32_t, 36> cFaces = {
        2, 6, 7, 2, 7, 3,  // +Y
        0, 1, 5, 0, 5, 4,  // -Y
        0, 2, 3, 0, 3, 1,  // -Z
        4, 5, 7, 4, 7, 6,  // +Z
        0, 4, 6, 0, 6, 2,  // -X
        1, 3, 7, 1, 7, 5,  // +X
    };
    // With 16 vertices already in `g`, table entry 7 becomes index 23.
    for (std::uint32_t i : cFaces) g.indices.push_back(base + i);
}

/// A collider whose object never moves on its own: level geometry.
bool IsStaticGeometry(const Collider& c) {
    // Triggers and disabled colliders add no floor and no wall to the mesh.
    if (!c.IsActiveAndEnabled() || c.IsTrigger()) return false;
    // Any one of these components marks the collider as something that moves; baked in, it would
    // stay in the mesh as an obstacle where it stood at bake time.
    return !c.GetComponent<RigidBody>() && !c.GetComponent<CharacterMover>() && !c.GetComponent<NavAgent>();
}

}  // namespace

NavSystem* NavSystem::Of(World& world) {
    return world.GetSystem<NavSystem>();
}

// Gathers world-space triangles and keep-out boxes from the active objects. The order in which
// shapes are appended matters: a tile's key covers its triangles in order, so a changed order
// makes tiles baked ahead miss.
NavGeometry NavSystem::CollectGeometry(World& world) {
    NavGeometry g;
    world.ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        for (const NavAvoid* avoid : o.GetComponents<NavAvoid>()) {
            if (!avoid->IsEnabled()) continue;
            // Written as a negated "all above 0" so that a NaN size is refused too.
            if (!(avoid->size.x > 0.0f && avoid->size.y > 0.0f && avoid->size.z > 0.0f)) {
                world.GetLog().Error(
                    "navigation: " + o.Path() +
                    ": NavAvoid.size must be above 0 on every axis; this volume is not kept out of");
                continue;
            }
            const glm::mat4 toWorld = o.GetTransform().LocalToWorldMatrix();
            // Starts inside out, so the first corner sets both min and max.
            NavGeometry::AvoidBox box{glm::vec3(std::numeric_limits<float>::max()),
                                      glm::vec3(std::numeric_limits<float>::lowest())};
            // All eight corners are transformed because the result must be axis-aligned in the
            // world. A rotated volume therefore grows: a 2 x 2 m footprint turned 45 degrees about
            // Y keeps out about 2.83 x 2.83 m.
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 h = 0.5f * avoid->size;
                const glm::vec3 corner = avoid->center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y,
                                                                   (i & 4) ? h.z : -h.z);
                const glm::vec3 atWorld = glm::vec3(toWorld * glm::vec4(corner, 1.0f));
                box.min = glm::min(box.min, atWorld);
                box.max = glm::max(box.max, atWorld);
            }
            g.avoid.push_back(box);
        }
        for (Collider* c : o.GetComponents<Collider>()) {
            if (!IsStaticGeometry(*c)) continue;
            const Transform& t = o.GetTransform();
            const glm::mat4 toWorld = t.LocalToWorldMatrix();
            // The shape in the object's own frame: the object's matrix scales and places it.
            std::string unused;  // a collider without a shape is reported by the physics system
            const std::optional<ShapeDesc> shape = c->BodyShape(glm::vec3(1.0f), unused);
            if (!shape) continue;
            switch (shape->kind) {
                case ShapeKind::Box:
                    // AddOrientedBox takes the full size and halves it again, hence the doubling.
                    AddOrientedBox(g, toWorld, shape->center, 2.0f * shape->halfExtents);
                    break;
                case ShapeKind::Sphere:
                    // A sphere is baked as the cube around it: radius 0.5 gives a 1 m cube, so the
                    // mesh also keeps clear of the cube's corners.
                    AddOrientedBox(g, toWorld, shape->center, glm::vec3(2.0f * shape->radius));
                    break;
                case ShapeKind::Capsule: {
                    const float d = 2.0f * shape->radius;
                    AddOrientedBox(g, toWorld, shape->center, {d, shape->height, d});
                    break;
                }
                case ShapeKind::TriangleMesh: {
                    // The shape's own indices start at 0, so they are shifted past the vertices
                    // already collected, as in AddOrientedBox.
                    const auto base = static_cast<std::uint32_t>(g.vertices.size());
                    for (const glm::vec3& p : shape->vertices)
                        g.vertices.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
                    for (std::uint32_t i : shape->indices) g.indices.push_back(base + i);
                    break;
                }
            }
        }
    });
    return g;
}

// Drops the old mesh, collects the geometry, bakes it with whatever tiles BakedTiles offers, then
// has the agents replan. If the bake yields nothing, the system is left without a mesh rather than
// with the previous one.
void NavSystem::Rebuild(World& world) {
    mMesh.reset();
    // Means a bake was attempted, not that a mesh exists. It is set on the failing paths too,
    // since FrameUpdate steps no agent until it is true.
    mBuilt = true;
    mTilesFromFile = 0;
    const NavGeometry geometry = CollectGeometry(world);
    const std::string scene =
        world.SceneName().empty() ? std::string("the scene") : "scene '" + world.SceneName() + "'";
    if (geometry.indices.empty()) {
        world.GetLog().Info("navigation: " + scene + " has no static colliders, so no navmesh");
    } else {
        // May be null, in which case every tile is baked here. Otherwise it points into
        // mBakedTiles, which must stay untouched until Build returns.
        const NavTileSet* baked = BakedTiles(world, scene);
        Result<NavBuild> built = NavMesh::Build(geometry, mSettings, baked);
        if (built.Ok()) {
            mMesh = std::move(built->mesh);
            mTilesFromFile = built->tilesReused;
            if (baked && built->tilesBaked > 0)
                world.GetLog().Info(
                    "navigation: " + scene + ": " + std::to_string(built->tilesBaked) + " of " +
                    std::to_string(built->tilesBaked + built->tilesReused) + " navmesh tiles are not in " +
                    mBakedTilesPath.filename().string() +
                    " (it was baked from other geometry or settings), so they were baked now");
        } else if (built.Error().find("no walkable area") != std::string::npos) {
            // Chosen by the wording of Build's error, so that text and the search string must
            // change together; otherwise a level without floor is logged as an error.
            world.GetLog().Info("navigation: " + scene + " has no walkable area, so no navmesh");
        } else {
            world.GetLog().Error("navigation: " + scene + ": " + built.Error());
        }
    }
    // Runs on every outcome, even without a mesh, because paths held so far were computed on the
    // mesh dropped above.
    for (auto& ref : mAgents)
        if (NavAgent* agent = ref.Get()) agent->Replan();
}

NavPath NavSystem::FindPath(glm::vec3 from, glm::vec3 to) const {
    // A default NavPath has status NoPath and no corners.
    if (!mMesh) return {};
    return mMesh->FindPath(from, to);
}

// Adding an agent twice keeps one entry, so it is stepped once per frame.
void NavSystem::AddAgent(NavAgent& agent) {
    for (auto& ref : mAgents)
        if (ref.Get() == &agent) return;
    mAgents.emplace_back(&agent);
}

void NavSystem::RemoveAgent(NavAgent& agent) {
    // Also sweeps out references whose agent is gone; an agent that was never added changes
    // nothing.
    std::erase_if(mAgents, [&](const Ref<NavAgent>& ref) { return !ref || ref.Get() == &agent; });
}

// Reads the tile file once per path and keeps the result for later rebuilds. The returned pointer
// is into mBakedTiles and holds until another path is read or SceneLoaded resets the set.
const NavTileSet* NavSystem::BakedTiles(World& world, const std::string& scene) {
    const std::filesystem::path path = NavTileFile::PathFor(world.SceneDir(), world.SceneName());
    if (path.empty()) return nullptr;
    if (path != mBakedTilesPath) {
        // Remembered before the read, so a damaged file is neither read nor warned about again on
        // each Rebuild of the same scene.
        mBakedTilesPath = path;
        mBakedTiles.reset();
        Result<std::optional<NavTileSet>> read = NavTileFile::Read(path);
        if (read.Ok())
            mBakedTiles = std::move(read).Value();
        else
            world.GetLog().Warning("navigation: " + scene + ": " + path.filename().string() +
                                   " is damaged (" + read.Error() +
                                   "); the navmesh is baked from the scene instead");
    }
    return mBakedTiles ? &*mBakedTiles : nullptr;
}

void NavSystem::SceneLoaded(World& world) {
    // A new scene reads its own tile file, even one of the same name (tests load many).
    mBakedTilesPath.clear();
    // Both resets must come before Rebuild, which calls BakedTiles and would otherwise find the
    // path unchanged and reuse the old tiles.
    mBakedTiles.reset();
    Rebuild(world);
}

void NavSystem::FrameUpdate(World& world, float dt) {
    std::erase_if(mAgents, [](const Ref<NavAgent>& ref) { return !ref; });
    if (!mBuilt) return;  // requests made before the first bake wait for it
    // A copy: an agent's step never adds or removes agents, but a destroyed one must not be walked.
    const std::vector<Ref<NavAgent>> agents = mAgents;
    for (const auto& ref : agents) {
        NavAgent* agent = ref.Get();
        // A disabled agent is only skipped; it stays in mAgents and is stepped again once enabled.
        if (!agent || !agent->IsActiveAndEnabled()) continue;
        world.Guard(*agent, "NavAgent step", [&] { agent->Advance(Mesh(), dt); });
    }
}

}  // namespace fd
