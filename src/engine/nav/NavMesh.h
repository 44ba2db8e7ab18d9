// Walkable-surface mesh baked from a level's static triangles, and the path, snap and ray queries
// that agents run against it. Knows nothing of scene objects: it takes plain triangles in.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Result.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace fd {

/// Static level triangles to bake a navmesh from. World space, metres, Y up.
/// Winding does not matter: a triangle counts as floor when the absolute Y of its normal is steep
/// enough (see NavBuildSettings::agentMaxSlope), so floors wound either way are walkable. The cost is
/// that a downward-facing triangle (a ceiling) is treated as a floor for whatever stands on its top,
/// which for the closed solids our levels are made of is the top face anyway.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  ///< Three per triangle, each < vertices.size().

    /// A world-space box no agent walks into (a spill, a hazard): the floor under it and an agent
    /// radius around it is left out of the mesh. min < max on every axis.
    struct AvoidBox {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };
    std::vector<AvoidBox> avoid;

    /// Appends a quad (a, b, c, d in order around its edge) as two triangles.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    /// Appends the six faces of an axis-aligned box (min < max on every axis) as twelve triangles.
    void AddBox(glm::vec3 min, glm::vec3 max);
};

/// How a navmesh is baked. Lengths in metres, angles in degrees.
struct NavBuildSettings {
    float cellSize = 0.2f;        ///< Voxel size on X/Z. [Limit: > 0]
    float cellHeight = 0.1f;      ///< Voxel size on Y. [Limit: > 0]
    float agentRadius = 0.4f;     ///< Walls are kept this far from the walkable area. [Limit: >= 0]
    float agentHeight = 1.8f;     ///< Minimum headroom over a floor. [Limit: >= 3 * cellHeight]
    float agentMaxClimb = 0.4f;   ///< Highest step walked up or down. [Limit: >= 0]
    float agentMaxSlope = 45.0f;  ///< Steepest walkable floor. [Limit: 0 <= value < 90]
    float regionMinSize = 8.0f;   ///< Islands smaller than this many cells squared are dropped. [Limit: >= 0]
    float regionMergeSize = 20.0f;  ///< Regions smaller than this many cells squared merge into neighbours.
    float edgeMaxLength = 12.0f;    ///< Longest polygon edge along a wall; 0 = no limit.
    float edgeMaxError = 1.3f;      ///< How far (cells) a simplified wall edge may stray from the voxels.
    float detailSampleDistance = 6.0f;  ///< Height-detail sampling step, in cells; 0 = no height detail.
    float detailSampleMaxError = 1.0f;  ///< Allowed height error of the detail mesh, in cell heights.
    /// Half size of the box searched around a query point to find the mesh under or near it.
    glm::vec3 queryHalfExtents{1.0f, 2.0f, 1.0f};
    int maxSearchNodes = 2048;  ///< Node pool of the path search. [Limit: 1..65535]
    /// Side of one navmesh tile, in cells (25.6 m at the default cell size). Each tile is baked from
    /// the triangles that overlap it, so a level may be as wide as it likes. [Limit: 16..1024]
    int tileSize = 128;
};

/// How a path query ended.
enum class NavPathStatus {
    Complete,  ///< The corners end at the destination (snapped onto the mesh).
    Partial,   ///< The destination cannot be reached; the corners end at the closest reachable point.
    NoPath,    ///< The start or the destination is not near the mesh; no corners.
};

/// A straight path: the corners an agent walks through, start first, end last.
struct NavPath {
    NavPathStatus status = NavPathStatus::NoPath;
    std::vector<glm::vec3> corners;  ///< Empty when status is NoPath; otherwise at least two points.
};

/// A walkability ray cast along the mesh surface.
struct NavRaycastHit {
    bool hit = false;        ///< True when a mesh edge (a wall) stops the ray before `to`.
    float fraction = 1.0f;   ///< Where it stopped, 0..1 from `from` to `to` (1 when not hit).
    glm::vec3 point{0.0f};   ///< The stop point on the X/Z line from `from` to `to`.
    glm::vec3 normal{0.0f};  ///< The wall's normal in the X/Z plane when hit, else zero.
};

/// Tiles baked before, each under the key of everything its bake reads: its place on the grid, the
/// triangles that reach it (in order, with their walkable marks), the keep-out boxes that reach it,
/// the settings and the bake's own version. Baking the same inputs again gives the same bytes, so a
/// bake that finds a tile's key here takes the tile instead of baking it. A tile is Detour tile data
/// as the bake made it, before a navmesh links it; an empty one has no walkable area.
struct NavTileSet {
    std::map<std::uint64_t, std::vector<unsigned char>> tiles;
};

struct NavBuild;

/// A tiled Detour navmesh with its own query object. Tiles are laid on a square grid from the
/// geometry's lowest corner; only tiles that hold walkable area exist, and paths cross their seams.
/// Move-only. Queries are const but share one search node pool, so use a mesh from one thread at a time.
class NavMesh {
public:
    /// Bakes the mesh. Fails with a message (never throws) on empty or malformed geometry, bad
    /// settings, geometry with no walkable floor, or a failing Recast/Detour step (named in the message).
    /// With `reuse`, tiles found there by their key are taken as they are, not baked (the result is
    /// the same mesh). With `record`, every tile the mesh was made of is put there under its key,
    /// empty ones included (to write a file of tiles baked ahead). Both may be the same set.
    static Result<NavBuild> Build(const NavGeometry& geometry, const NavBuildSettings& settings = {},
                                  const NavTileSet* reuse = nullptr, NavTileSet* record = nullptr);

    /// No coordinate of a tile from outside the program (a vertex, a bound) lies further from the
    /// origin than this, in metres; nor is any number of it not finite.
    static constexpr float cMaxTileCoordinate = 1.0e6f;

    /// The checks a tile from outside the program must pass before Detour reads it: Detour's magic
    /// and version, a size that matches the counts in its header, every index and range within the
    /// tile (summed in 64 bits, so nothing wraps), and finite numbers within cMaxTileCoordinate.
    /// Fails saying what is wrong.
    static Result<void> CheckTileData(const std::vector<unsigned char>& data);

    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    ~NavMesh();

    /// Straight path from `from` to `to`, both snapped onto the mesh within the query extents.
    /// An unreachable destination gives a Partial path to the reachable point closest to it.
    NavPath FindPath(glm::vec3 from, glm::vec3 to) const;

    /// Closest point on the mesh surface within `halfExtents` of `point`; empty when none is near.
    std::optional<glm::vec3> ClosestPoint(glm::vec3 point, glm::vec3 halfExtents) const;
    /// Same, within the build settings' query extents.
    std::optional<glm::vec3> ClosestPoint(glm::vec3 point) const;

    /// Slides from `from` towards `to` over the surface, stopping at walls; returns where it ends,
    /// at the surface height there. Returns `from` unchanged when `from` is not near the mesh.
    /// Meant for per-frame steps: the search visits at most a few dozen polygons.
    glm::vec3 MoveAlongSurface(glm::vec3 from, glm::vec3 to) const;

    /// Casts a ray over the surface from `from` (snapped onto the mesh) towards `to` (X/Z only).
    /// Not hit when `from` is not near the mesh.
    NavRaycastHit Raycast(glm::vec3 from, glm::vec3 to) const;

    /// Number of walkable polygons in the mesh, over all tiles.
    int PolygonCount() const;
    /// Number of tiles that hold walkable area.
    int TileCount() const { return mTileCount; }
    const NavBuildSettings& Settings() const { return mSettings; }

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    NavMesh() = default;

    std::unique_ptr<dtNavMesh, MeshDeleter> mMesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> mQuery;
    NavBuildSettings mSettings;
    int mTileCount = 0;
};

/// A navmesh built (NavMesh::Build), with how its tiles were come by.
struct NavBuild {
    NavMesh mesh;
    int tilesReused = 0;  ///< Grid tiles taken from the `reuse` set.
    int tilesBaked = 0;   ///< Grid tiles baked (not found in `reuse`, or no set given).
};

}  // namespace fd
