// The scene's navigation: bakes a navmesh from the static level colliders when a scene loads, answers
// path queries, and moves the navigation agents once per frame.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/nav/NavMesh.h"

namespace fd {

class NavAgent;
class World;

/// Installed once per world (InstallEngineSystems). The mesh is baked from every enabled, non-trigger
/// collider on an active object that does not move: no RigidBody, CharacterMover or NavAgent on it.
/// Boxes go in as their eight world-space corners (position, rotation and scale applied), mesh
/// colliders as their MeshFilter triangles in world space, spheres and capsules as the boxes around
/// them. Active, enabled NavAvoid volumes are cut out of the mesh. Geometry added later is not seen
/// until Rebuild. Tiles baked ahead for the scene (NAME.navtiles beside its file, NavTileFile) are
/// taken from there when they were baked from the same geometry and settings; the others are baked
/// as without the file (with an info line), and a damaged file is not used at all (a warning).
class NavSystem : public WorldSystem {
public:
    explicit NavSystem(NavBuildSettings settings = {}) : mSettings(settings) {}

    /// The world's navigation, or nullptr when it has none.
    static NavSystem* Of(World& world);

    /// The baked mesh; nullptr before the first build and when the scene has no walkable area.
    const NavMesh* Mesh() const { return mMesh ? &*mMesh : nullptr; }
    /// True once a build has run for the current scene (whether or not it found a walkable area).
    bool Built() const { return mBuilt; }
    /// Bakes the mesh again from the world's current static colliders (tests, scenes built in code,
    /// level geometry switched on later). Agents with a destination plan again on the new mesh.
    /// A scene without walkable area logs one info line and leaves no mesh.
    void Rebuild(World& world);
    /// How many of the mesh's tiles the last build took from the scene's tile file (0 without one).
    int TilesFromFile() const { return mTilesFromFile; }
    /// The triangles Rebuild would bake (exposed for tests and tools).
    static NavGeometry CollectGeometry(World& world);

    /// Straight path between two points over the mesh (the autoplay bot); NoPath when there is no mesh.
    NavPath FindPath(glm::vec3 from, glm::vec3 to) const;

    const NavBuildSettings& Settings() const { return mSettings; }
    void SetSettings(const NavBuildSettings& settings) { mSettings = settings; }

    /// Called by NavAgent::OnEnable / OnDisable.
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    std::size_t AgentCount() const { return mAgents.size(); }

    void SceneLoaded(World& world) override;
    void FrameUpdate(World& world, float dt) override;

private:
    /// The scene's tiles baked ahead, read once per scene; nullptr when it has none to use.
    const NavTileSet* BakedTiles(World& world, const std::string& scene);

    NavBuildSettings mSettings;
    std::filesystem::path mBakedTilesPath;  // the file mBakedTiles came from; empty: not read yet
    std::optional<NavTileSet> mBakedTiles;
    int mTilesFromFile = 0;
    std::optional<NavMesh> mMesh;
    bool mBuilt = false;
    std::vector<Ref<NavAgent>> mAgents;
};

}  // namespace fd
