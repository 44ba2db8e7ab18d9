// Bakes level triangles into a tiled Detour navmesh (each tile through the usual Recast voxel
// pipeline, from the triangles that overlap it) and answers path, snap and ray queries on it.
#include "engine/nav/NavMesh.h"

// The library headers use C casts; our warning set must not fail on code that is not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <map>
#include <type_traits>
#include <utility>

namespace fd {
namespace {

// Every polygon carries this flag so Detour's default filter (include all, exclude none) walks it.
constexpr unsigned short cWalkFlag = 1;
// Size of FindPath's polygon buffer. A longer route comes back cut off: its last polygon is then
// not the goal's, and the path is reported as Partial.
constexpr int cMaxPathPolys = 512;
constexpr int cMaxCorners = 256;
constexpr int cMaxVisitedPerStep = 32;
// Tiles in the bounding grid (most of which may be empty): keeps tile coordinates far from overflow.
constexpr long long cMaxTileGrid = 1LL << 20;

// Ptr and the &v.x arguments below hand glm vectors over as float pointers, and the vertex array
// is read as one flat run of floats. Padding inside a vec3 would shift every vertex after the
// first.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "Recast reads vertices as packed float triples");

// Keeps Recast's last error line so a failed step can say why, not only which step.
class CapturingContext : public rcContext {
public:
    // The true turns logging on. With it off, rcContext drops messages before they reach doLog,
    // and LastError would stay empty.
    CapturingContext() : rcContext(true) {}
    const std::string& LastError() const { return mLastError; }

protected:
    // Warnings and progress messages are ignored, and a later error replaces an earlier one. The
    // length is passed on because Recast supplies it with the text.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) mLastError.assign(msg, static_cast<std::size_t>(len));
    }

private:
    std::string mLastError;
};

// Objects from Recast's rcAlloc functions must go back through the matching rcFree function, not
// delete. With these deleters, a unique_ptr in BuildTile releases its object on any early return.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

Failure BuildFailure(std::string message) {
    return Fail("navmesh build: " + std::move(message));
}

// Returns the first problem found, or an empty string. The finite tests refuse NaN and infinity as
// well as bad signs. Build divides by cellSize and cellHeight, so these two must be above zero,
// not just non-negative.
std::string CheckSettings(const NavBuildSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!positive(s.cellSize)) return "settings.cellSize must be > 0, got " + std::to_string(s.cellSize);
    if (!positive(s.cellHeight))
        return "settings.cellHeight must be > 0, got " + std::to_string(s.cellHeight);
    if (!nonNegative(s.agentRadius))
        return "settings.agentRadius must be >= 0, got " + std::to_string(s.agentRadius);
    // Recast needs at least 3 cells of headroom. With a cellHeight of 0.2 the agent must be 0.6 or
    // taller. This comes after the cellHeight check because the limit is computed from that value.
    if (!(std::isfinite(s.agentHeight) && s.agentHeight >= 3.0f * s.cellHeight))
        return "settings.agentHeight must be at least 3 cell heights (" +
               std::to_string(3.0f * s.cellHeight) + "), got " + std::to_string(s.agentHeight);
    if (!nonNegative(s.agentMaxClimb))
        return "settings.agentMaxClimb must be >= 0, got " + std::to_string(s.agentMaxClimb);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. At 90
    // degrees the cosine limit in MarkWalkable would drop to about 0 and let walls count as floor.
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f))
        return "settings.agentMaxSlope must be in [0, 90) degrees, got " + std::to_string(s.agentMaxSlope);
    if (!nonNegative(s.regionMinSize) || !nonNegative(s.regionMergeSize))
        return "settings.regionMinSize and regionMergeSize must be >= 0";
    if (!nonNegative(s.edgeMaxLength) || !nonNegative(s.edgeMaxError))
        return "settings.edgeMaxLength and edgeMaxError must be >= 0";
    if (!nonNegative(s.detailSampleDistance) || !nonNegative(s.detailSampleMaxError))
        return "settings.detailSampleDistance and detailSampleMaxError must be >= 0";
    if (!positive(s.queryHalfExtents.x) || !positive(s.queryHalfExtents.y) || !positive(s.queryHalfExtents.z))
        return "settings.queryHalfExtents must be > 0 on every axis";
    // Detour keeps search node indices in 16 bits, hence the upper limit.
    if (s.maxSearchNodes < 1 || s.maxSearchNodes > 65535)
        return "settings.maxSearchNodes must be in 1..65535, got " + std::to_string(s.maxSearchNodes);
    if (s.tileSize < 16 || s.tileSize > 1024)
        return "settings.tileSize must be in 16..1024 cells, got " + std::to_string(s.tileSize);
    return {};
}

// Returns the first problem found, or an empty string. The code after this in Build indexes the
// arrays with no checks of its own, so a new kind of geometry input needs its check here.
std::string CheckGeometry(const NavGeometry& g) {
    if (g.vertices.empty() || g.indices.empty())
        return "geometry is empty (" + std::to_string(g.vertices.size()) + " vertices, " +
               std::to_string(g.indices.size()) + " indices)";
    if (g.indices.size() % 3 != 0)
        return "index count " + std::to_string(g.indices.size()) + " is not a multiple of 3";
    // Recast takes vertex and triangle counts as int, and Build numbers triangles with int, so
    // larger counts could not be passed on.
    if (g.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        g.indices.size() / 3 > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return "geometry has too many vertices or triangles";
    // An infinite coordinate would reach the level's bounds, from which the tile grid is sized and
    // each tile is placed.
    for (std::size_t i = 0; i < g.vertices.size(); ++i) {
        const glm::vec3& v = g.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "vertex " + std::to_string(i) + " is not a finite position";
    }
    for (std::size_t i = 0; i < g.avoid.size(); ++i) {
        const NavGeometry::AvoidBox& b = g.avoid[i];
        const bool finite = std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
                            std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
        // The strict comparison also refuses a box that is flat on some axis, where min equals
        // max.
        if (!finite || !(b.min.x < b.max.x && b.min.y < b.max.y && b.min.z < b.max.z))
            return "avoid box " + std::to_string(i) +
                   " is not a box (its min must be below its max on every axis)";
    }
    // Index i belongs to triangle i / 3, so a bad index at position 7 is reported as triangle 2.
    for (std::size_t i = 0; i < g.indices.size(); ++i) {
        if (g.indices[i] >= g.vertices.size())
            return "triangle " + std::to_string(i / 3) + " uses vertex " + std::to_string(g.indices[i]) +
                   " but there are only " + std::to_string(g.vertices.size()) + " vertices";
    }
    return {};
}

// Recast's own marking trusts the winding; ours does not, so floors wound clockwise count too.
std::vector<unsigned char> MarkWalkable(const NavGeometry& g, float maxSlopeDegrees, int& walkableCount) {
    // A slope limit becomes a lower limit on the height of the unit normal: 45 degrees gives about
    // 0.707. A 30 degree ramp has 0.866 and passes, while a wall has 0 and fails.
    const float minNormalY = std::cos(glm::radians(maxSlopeDegrees));
    const std::size_t triCount = g.indices.size() / 3;
    std::vector<unsigned char> areas(triCount, RC_NULL_AREA);
    walkableCount = 0;
    for (std::size_t t = 0; t < triCount; ++t) {
        const glm::vec3& a = g.vertices[g.indices[3 * t]];
        const glm::vec3& b = g.vertices[g.indices[3 * t + 1]];
        const glm::vec3& c = g.vertices[g.indices[3 * t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area. It is tested before the
        // division below, so a triangle with no area cannot divide by zero.
        const float len = glm::length(n);
        // Degenerate triangles have no floor to offer.
        if (len <= 1e-12f) continue;
        // Since the sign of n.y is dropped, the underside of a box is marked too. Whether an agent
        // fits there is settled later by the headroom filter in BuildTile.
        if (std::abs(n.y) / len >= minNormalY) {
            areas[t] = RC_WALKABLE_AREA;
            ++walkableCount;
        }
    }
    return areas;
}

// The pointer is good only as long as the vector it came from. Called on the first vertex, it
// stands for the whole array, since the vertices lie one after another.
const float* Ptr(const glm::vec3& v) {
    return &v.x;
}

}  // namespace

// The corners must go round the rim in order, because the quad is split along a to c. With 8
// vertices already present, the new triangles are 8, 9, 10 and 8, 10, 11. The corners are new
// vertices, so nothing is shared with earlier shapes.
void NavGeometry::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void NavGeometry::AddBox(glm::vec3 min, glm::vec3 max) {
    // The digits in each name stand for x, y and z, with 0 for min and 1 for max, so p110 has the
    // largest x and y and the smallest z. Six quads add 24 vertices and 36 indices.
    const glm::vec3 p000{min.x, min.y, min.z}, p100{max.x, min.y, min.z};
    const glm::vec3 p010{min.x, max.y, min.z}, p110{max.x, max.y, min.z};
    const glm::vec3 p001{min.x, min.y, max.z}, p101{max.x, min.y, max.z};
    const glm::vec3 p011{min.x, max.y, max.z}, p111{max.x, max.y, max.z};
    AddQuad(p010, p011, p111, p110);  // top
    AddQuad(p000, p100, p101, p001);  // bottom
    AddQuad(p000, p010, p110, p100);  // -Z
    AddQuad(p001, p101, p111, p011);  // +Z
    AddQuad(p000, p001, p011, p010);  // -X
    AddQuad(p100, p110, p111, p101);  // +X
}

// The mesh comes from dtAllocNavMesh and must be released by Detour's own function. That also
// frees the data of the tiles Build added with DT_TILE_FREE_DATA.
void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&& other) noexcept {
    // The query points into its mesh, so it is dropped before the mesh it was made for.
    mQuery = std::move(other.mQuery);
    // The other object is left without mesh and query but keeps its settings and tile count. The
    // query methods use both pointers unchecked, so a moved-from NavMesh may only be destroyed or
    // assigned to.
    mMesh = std::move(other.mMesh);
    mSettings = other.mSettings;
    mTileCount = other.mTileCount;
    return *this;
}
NavMesh::~NavMesh() {
    // Spelled out so that the query goes first whatever order the members are declared in.
    mQuery.reset();
    mMesh.reset();
}

namespace {

/// One baked tile's Detour data, or why the tile could not be baked. Empty data and no error: the
/// tile's triangles leave no walkable polygon (walls only, or too narrow), which is not a fault.
struct TileBuild {
    // A raw pointer this struct does not free. Build wraps it in a TileData, which then owns it.
    // For an empty tile it stays null with size 0, and Build records that as an empty byte list.
    unsigned char* data = nullptr;
    int size = 0;
    int polyCount = 0;
    std::string error;
};

/// The whole mesh's configuration narrowed to one tile's bounds, border included.
rcConfig TileConfig(const rcConfig& base, int tileX, int tileZ) {
    rcConfig cfg = base;
    // With 64 cells of 0.25 m a tile is 16 m wide. If the level starts at x = 10, tile 2 covers 42
    // to 58, and a border of 5 cells widens that to 40.75 to 59.25, which is 74 cells and matches
    // cfg.width. The Y bounds stay those of the whole level, so heights are counted from the same
    // base in every tile.
    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    cfg.bmin[0] = base.bmin[0] + static_cast<float>(tileX) * tileWorld;
    cfg.bmin[2] = base.bmin[2] + static_cast<float>(tileZ) * tileWorld;
    cfg.bmax[0] = cfg.bmin[0] + tileWorld;
    cfg.bmax[2] = cfg.bmin[2] + tileWorld;
    // The border lets the voxels see walls just outside the tile, so erosion and region edges
    // match across the seam; Recast trims it off again when it builds the contours.
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] -= pad;
    cfg.bmin[2] -= pad;
    cfg.bmax[0] += pad;
    cfg.bmax[2] += pad;
    return cfg;
}

/// The keep-out boxes that reach a tile, as they are cut from it. They are cut after the erosion,
/// so they are widened by the radius themselves; and by a step's height below and a few cells
/// above, so the floor a box lies on is taken too.
std::vector<std::pair<glm::vec3, glm::vec3>> TileAvoidBoxes(const NavGeometry& geometry, const rcConfig& cfg,
                                                            const NavBuildSettings& settings) {
    std::vector<std::pair<glm::vec3, glm::vec3>> boxes;
    const float radius = settings.agentRadius;
    // With a climb of 0.5, a cell height of 0.2 and a radius of 0.5, a box from 0 to 1 on each
    // axis is cut as -0.5 to 1.5 on X and Z and as -0.5 to 1.4 on Y. The floor of two cells below
    // keeps the cut from becoming too thin when the climb is small.
    const float below = std::max(settings.agentMaxClimb, 2.0f * cfg.ch), above = 2.0f * cfg.ch;
    for (const NavGeometry::AvoidBox& box : geometry.avoid) {
        const glm::vec3 lo = box.min - glm::vec3(radius, below, radius);
        const glm::vec3 hi = box.max + glm::vec3(radius, above, radius);
        // Only X and Z are tested, since a tile spans the level's full height. The bounds include
        // the border, so a box close to a seam is cut from the tiles on both sides and their edges
        // agree.
        if (hi.x < cfg.bmin[0] || lo.x > cfg.bmax[0] || hi.z < cfg.bmin[2] || lo.z > cfg.bmax[2]) continue;
        boxes.emplace_back(lo, hi);
    }
    return boxes;
}

// Raise when the tile bake changes what it makes from the same inputs, so tiles baked before miss.
constexpr std::uint64_t cTileBakeVersion = 1;

/// 64-bit FNV-1a over the bit patterns of what it is fed.
class KeyHash {
public:
    // Each byte is mixed into what came before, so the order of the calls is part of the key.
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) mHash = (mHash ^ p[i]) * 0x100000001b3ULL;
    }
    template <class T>
    void Value(const T& v) {
        // Structs are refused because their padding bytes may differ between equal values, which
        // would give equal inputs different keys.
        static_assert(std::is_arithmetic_v<T>);
        Bytes(&v, sizeof v);
    }
    void Vec(const glm::vec3& v) {
        Value(v.x);
        Value(v.y);
        Value(v.z);
    }
    std::uint64_t Get() const { return mHash; }

private:
    std::uint64_t mHash = 0xcbf29ce484222325ULL;
};

/// The key of everything BuildTile reads for this tile (see NavTileSet).
std::uint64_t TileKey(const NavGeometry& geometry, const std::vector<unsigned char>& areas,
                      const std::vector<int>& triangles, const rcConfig& base, int tileX, int tileZ,
                      const NavBuildSettings& settings) {
    // Anything BuildTile comes to depend on must be added here as well. Otherwise a changed input
    // would keep the old key, and Build would reuse a tile that no longer matches.
    KeyHash h;
    h.Value(cTileBakeVersion);
    // Both decide how tile bytes are laid out: links inside the data hold dtPolyRef values, so a
    // build with another reference size cannot read them.
    h.Value(static_cast<int>(DT_NAVMESH_VERSION));
    h.Value(static_cast<int>(sizeof(dtPolyRef)));
    const rcConfig cfg = TileConfig(base, tileX, tileZ);
    // The tile coordinates belong in the key because they are written into the baked header. Two
    // tiles with the same settings and shapes still need their own data.
    for (int v : {cfg.width, cfg.height, cfg.tileSize, cfg.borderSize, cfg.walkableHeight, cfg.walkableClimb,
                  cfg.walkableRadius, cfg.maxEdgeLen, cfg.minRegionArea, cfg.mergeRegionArea,
                  cfg.maxVertsPerPoly, tileX, tileZ})
        h.Value(v);
    // The agent's measures are fed in metres besides the cell counts above, since they are stored
    // in the tile as they are. At a cell height of 0.2, heights of 1.9 and 1.95 both round to 10
    // cells but bake different headers.
    for (float v :
         {cfg.cs, cfg.ch, cfg.walkableSlopeAngle, cfg.maxSimplificationError, cfg.detailSampleDist,
          cfg.detailSampleMaxError, settings.agentHeight, settings.agentRadius, settings.agentMaxClimb})
        h.Value(v);
    // The Y bounds are the level's lowest and highest points. Changing either one changes the
    // input of every tile's key, even where the tile's own triangles are the same.
    for (int i = 0; i < 3; ++i) {
        h.Value(cfg.bmin[i]);
        h.Value(cfg.bmax[i]);
    }
    // Feeding the count first marks where the triangles end and the boxes begin, so two different
    // splits of the same values do not look alike.
    h.Value(triangles.size());
    for (int t : triangles) {
        const auto ti = static_cast<std::size_t>(t);
        // Hashes positions instead of vertex numbers. Geometry added elsewhere may renumber the
        // vertices without changing this tile's key, as long as its triangles keep their order.
        for (std::size_t k = 0; k < 3; ++k) h.Vec(geometry.vertices[geometry.indices[3 * ti + k]]);
        h.Value(areas[ti]);
    }
    const auto boxes = TileAvoidBoxes(geometry, cfg, settings);
    h.Value(boxes.size());
    for (const auto& [lo, hi] : boxes) {
        h.Vec(lo);
        h.Vec(hi);
    }
    return h.Get();
}

/// The triangles of one tile, already known to overlap its bounds (border included).
TileBuild BuildTile(const NavGeometry& geometry, const std::vector<unsigned char>& areas,
                    const std::vector<int>& triangles, const rcConfig& base, int tileX, int tileZ,
                    const NavBuildSettings& settings) {
    // Runs voxels, filters, open space, regions, contours, polygons and height detail in that
    // order, each step reading the one before. It can end in three ways: an error, data, or
    // neither when no polygon is left.
    TileBuild out;
    const rcConfig cfg = TileConfig(base, tileX, tileZ);

    const std::string where = "tile (" + std::to_string(tileX) + ", " + std::to_string(tileZ) + "): ";
    CapturingContext ctx;
    // Moves `out` away, so a caller must return the result at once and not touch `out` again.
    // Recast's own last error is added in brackets when there is one.
    auto failStep = [&](const char* step) {
        out.error = where + "Recast step " + step + " failed";
        if (!ctx.LastError().empty()) out.error += " (" + ctx.LastError() + ")";
        return std::move(out);
    };

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid) {
        out.error = where + "out of memory allocating the heightfield";
        return out;
    }
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return failStep("rcCreateHeightfield");

    // Only the triangle list is cut down to the tile. The indices still refer to the level's full
    // vertex array, which is passed along whole. tileAreas runs parallel to it with one entry per
    // triangle.
    std::vector<int> tris;
    std::vector<unsigned char> tileAreas;
    tris.reserve(triangles.size() * 3);
    tileAreas.reserve(triangles.size());
    for (int t : triangles) {
        const auto ti = static_cast<std::size_t>(t);
        for (std::size_t k = 0; k < 3; ++k) tris.push_back(static_cast<int>(geometry.indices[3 * ti + k]));
        tileAreas.push_back(areas[ti]);
    }
    // Walls and steep faces are drawn in too, marked RC_NULL_AREA. They have to fill voxels, or
    // nothing would block headroom or separate the floors on either side.
    if (!rcRasterizeTriangles(&ctx, Ptr(geometry.vertices.front()),
                              static_cast<int>(geometry.vertices.size()), tris.data(), tileAreas.data(),
                              static_cast<int>(tileAreas.size()), *solid, cfg.walkableClimb))
        return failStep("rcRasterizeTriangles");

    // Steps over low obstacles, then drop ledges and spans without headroom, as an agent would see them.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // These two filters take walkability away, while the one above grants it to low obstacles. Run
    // in the other order, a span just ruled out could be made walkable again by the span below it.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf) {
        out.error = where + "out of memory allocating the compact heightfield";
        return out;
    }
    // Turns the solid voxels into the open space above them, linking neighbouring cells whose
    // floors differ by no more than the climb. The later steps read this form, so the solid one is
    // released right after.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return failStep("rcBuildCompactHeightfield");
    solid.reset();

    // Shrinking the walkable area by the radius lets agents be treated as points from here on.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return failStep("rcErodeWalkableArea");
    // Has to happen before the regions are built, because these grow over the cells that are still
    // walkable. Marking a cell later would leave it inside a polygon.
    for (const auto& [lo, hi] : TileAvoidBoxes(geometry, cfg, settings))
        rcMarkBoxArea(&ctx, &lo.x, &hi.x, RC_NULL_AREA, *chf);
    // rcBuildRegions grows regions outward from the cells farthest from an edge, and it reads
    // those distances from this field.
    if (!rcBuildDistanceField(&ctx, *chf)) return failStep("rcBuildDistanceField");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return failStep("rcBuildRegions");

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours) {
        out.error = where + "out of memory allocating the contour set";
        return out;
    }
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return failStep("rcBuildContours");
    // Returns with neither data nor error, for instance when an avoid box covers the tile's whole
    // floor. Build records such a tile as empty and goes on.
    if (contours->nconts == 0) return out;

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh) {
        out.error = where + "out of memory allocating the polygon mesh";
        return out;
    }
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return failStep("rcBuildPolyMesh");
    if (pmesh->npolys == 0) return out;

    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh) {
        out.error = where + "out of memory allocating the detail mesh";
        return out;
    }
    // Samples floor heights from the compact heightfield, which is why that is kept until this
    // step is done.
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return failStep("rcBuildPolyMeshDetail");
    chf.reset();
    contours.reset();

    // A filter passes a polygon only if the two share a flag bit. With its flags left at 0, the
    // polygon would be invisible to the queries below.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = cWalkFlag;

    // Zeroing leaves the off-mesh connection count at 0, and CheckTileData accepts tiles on that
    // condition only.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in metres, unlike the cell counts in cfg that the Recast steps used.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.tileX = tileX;
    // Detour calls the second tile coordinate y, but it runs along world Z here. TileIsAt compares
    // it in the same way.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // The bounds come from the polygon mesh because those in cfg still include the border, which
    // was trimmed off with the contours.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        out.error = where + "Detour step dtCreateNavMeshData failed (" + std::to_string(pmesh->nverts) +
                    " vertices, " + std::to_string(pmesh->npolys) + " polygons)";
        return out;
    }
    out.polyCount = pmesh->npolys;
    return out;
}

/// Owns baked tile data until the navmesh takes it.
struct TileData {
    unsigned char* data = nullptr;
    int size = 0;
    TileData(unsigned char* d, int s) : data(d), size(s) {}
    // Moving empties the source, so one object at a time frees the block. Growing the tile list in
    // Build depends on this.
    TileData(TileData&& o) noexcept : data(std::exchange(o.data, nullptr)), size(o.size) {}
    TileData& operator=(TileData&&) = delete;
    TileData(const TileData&) = delete;
    ~TileData() {
        // The blocks come from Detour's allocator, either through dtCreateNavMeshData or dtAlloc,
        // so dtFree is the matching release.
        if (data) dtFree(data);
    }
};

/// A known tile fits the grid place it is wanted for (an empty one fits anywhere).
bool TileIsAt(const std::vector<unsigned char>& data, std::pair<int, int> coord) {
    if (data.empty()) return true;
    // Copied out because the byte list need not be aligned for the header type. Data that is not
    // empty must be at least one header long. The place is compared besides the key because
    // addTile puts a tile where its header says, so a wrong match would land elsewhere in the
    // grid.
    dtMeshHeader h;
    std::memcpy(&h, data.data(), sizeof h);
    return h.x == coord.first && h.y == coord.second && h.layer == 0;
}

// Smallest number of bits whose power of two is at least count: 1 gives 0, 5 gives 3, 8 gives 3
// and 9 gives 4. Counts must stay at or below 2^31, or the shift would run past the type.
unsigned int BitsFor(unsigned int count) {
    unsigned int bits = 0;
    while ((1u << bits) < count) ++bits;
    return bits;
}

}  // namespace

Result<NavBuild> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                const NavTileSet* reuse, NavTileSet* record) {
    if (std::string err = CheckGeometry(geometry); !err.empty()) return BuildFailure(err);
    if (std::string err = CheckSettings(settings); !err.empty()) return BuildFailure(err);

    const int vertCount = static_cast<int>(geometry.vertices.size());
    const int triCount = static_cast<int>(geometry.indices.size() / 3);

    int walkableTris = 0;
    std::vector<unsigned char> areas = MarkWalkable(geometry, settings.agentMaxSlope, walkableTris);
    if (walkableTris == 0)
        return BuildFailure("no walkable area: none of the " + std::to_string(triCount) +
                            " triangles is flatter than the maximum slope of " +
                            std::to_string(settings.agentMaxSlope) + " degrees");

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = settings.edgeMaxError;
    cfg.minRegionArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist =
        settings.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;
    cfg.tileSize = settings.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    rcCalcBounds(Ptr(geometry.vertices.front()), vertCount, cfg.bmin, cfg.bmax);
    // Polygon vertices are stored in 16 bits of cell heights.
    if ((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch >= 65000.0f)
        return BuildFailure("level is too tall at cellHeight " + std::to_string(cfg.ch) + ": " +
                            std::to_string(cfg.bmax[1] - cfg.bmin[1]) + " m from lowest to highest point");

    const double tileWorld = static_cast<double>(cfg.tileSize) * cfg.cs;
    const double spanX = static_cast<double>(cfg.bmax[0]) - cfg.bmin[0];
    const double spanZ = static_cast<double>(cfg.bmax[2]) - cfg.bmin[2];
    const double tilesX = std::floor(spanX / tileWorld) + 1.0;
    const double tilesZ = std::floor(spanZ / tileWorld) + 1.0;
    // Tile coordinates travel in ints and Detour hashes them; far beyond any level we make.
    if (tilesX * tilesZ > static_cast<double>(cMaxTileGrid))
        return BuildFailure("level spans " + std::to_string(static_cast<long long>(tilesX)) + " x " +
                            std::to_string(static_cast<long long>(tilesZ)) + " tiles of " +
                            std::to_string(tileWorld) + " m, more than " + std::to_string(cMaxTileGrid));
    const int gridX = static_cast<int>(tilesX);
    const int gridZ = static_cast<int>(tilesZ);

    // Each triangle goes to every tile its bounds touch, border included, so a tile is baked from
    // the colliders that overlap it and nothing else.
    const double pad = static_cast<double>(cfg.borderSize) * cfg.cs;
    std::map<std::pair<int, int>, std::vector<int>> binned;
    for (int t = 0; t < triCount; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        glm::vec3 lo = geometry.vertices[geometry.indices[3 * ti]];
        glm::vec3 hi = lo;
        for (std::size_t k = 1; k < 3; ++k) {
            lo = glm::min(lo, geometry.vertices[geometry.indices[3 * ti + k]]);
            hi = glm::max(hi, geometry.vertices[geometry.indices[3 * ti + k]]);
        }
        auto tileOf = [&](double coord, float origin, int count) {
            const double i = std::floor((coord - origin) / tileWorld);
            return static_cast<int>(std::clamp(i, 0.0, static_cast<double>(count - 1)));
        };
        const int x0 = tileOf(lo.x - pad, cfg.bmin[0], gridX), x1 = tileOf(hi.x + pad, cfg.bmin[0], gridX);
        const int z0 = tileOf(lo.z - pad, cfg.bmin[2], gridZ), z1 = tileOf(hi.z + pad, cfg.bmin[2], gridZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) binned[{x, z}].push_back(t);
    }

    std::vector<TileData> tiles;
    int maxPolys = 0;
    int reused = 0, baked = 0;
    for (const auto& [coord, triangles] : binned) {
        const bool keyed = reuse || record;
        const std::uint64_t key =
            keyed ? TileKey(geometry, areas, triangles, cfg, coord.first, coord.second, settings) : 0;
        const std::vector<unsigned char>* known = nullptr;
        if (reuse)
            if (auto it = reuse->tiles.find(key); it != reuse->tiles.end() && TileIsAt(it->second, coord))
                known = &it->second;
        if (known) {
            ++reused;
            if (record && record != reuse) record->tiles[key] = *known;
            if (known->empty()) continue;
            auto* data = static_cast<unsigned char*>(dtAlloc(known->size(), DT_ALLOC_PERM));
            if (!data) return BuildFailure("out of memory copying a baked tile");
            std::copy(known->begin(), known->end(), data);
            tiles.emplace_back(data, static_cast<int>(known->size()));
            maxPolys = std::max(maxPolys, reinterpret_cast<const dtMeshHeader*>(data)->polyCount);
            continue;
        }
        ++baked;
        TileBuild tile = BuildTile(geometry, areas, triangles, cfg, coord.first, coord.second, settings);
        if (!tile.error.empty()) return BuildFailure(tile.error);
        // Kept as baked: Detour writes its links into the data once the tile is added.
        if (record) record->tiles[key].assign(tile.data, tile.data + tile.size);
        if (!tile.data) continue;
        tiles.emplace_back(tile.data, tile.size);
        maxPolys = std::max(maxPolys, tile.polyCount);
    }
    if (tiles.empty())
        return BuildFailure("no walkable area: " + std::to_string(walkableTris) +
                            " triangles are flat enough, but none leaves room for an agent of radius " +
                            std::to_string(settings.agentRadius) + " and height " +
                            std::to_string(settings.agentHeight));

    // A polygon reference packs tile index, polygon index and a salt of at least 10 bits in 32 bits.
    const unsigned int tileBits = BitsFor(static_cast<unsigned int>(tiles.size()));
    const unsigned int polyBits = BitsFor(static_cast<unsigned int>(maxPolys));
    if (tileBits + polyBits > 22)
        return BuildFailure(
            std::to_string(tiles.size()) + " tiles with up to " + std::to_string(maxPolys) +
            " polygons each do not fit Detour's 32-bit polygon references; raise tileSize or cellSize");

    NavMesh nav;
    nav.mSettings = settings;
    nav.mTileCount = static_cast<int>(tiles.size());
    nav.mMesh.reset(dtAllocNavMesh());
    if (!nav.mMesh) return BuildFailure("out of memory allocating the Detour navmesh");
    dtNavMeshParams params{};
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = static_cast<float>(tileWorld);
    params.tileHeight = static_cast<float>(tileWorld);
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    if (dtStatusFailed(nav.mMesh->init(&params)))
        return BuildFailure("Detour step dtNavMesh::init failed (" + std::to_string(tiles.size()) +
                            " tiles)");
    for (TileData& tile : tiles) {
        // The mesh owns the data once the tile is in; until then TileData frees it.
        if (dtStatusFailed(nav.mMesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr)))
            return BuildFailure("Detour step dtNavMesh::addTile failed");
        tile.data = nullptr;
    }

    nav.mQuery.reset(dtAllocNavMeshQuery());
    if (!nav.mQuery) return BuildFailure("out of memory allocating the Detour query");
    if (dtStatusFailed(nav.mQuery->init(nav.mMesh.get(), settings.maxSearchNodes)))
        return BuildFailure("Detour step dtNavMeshQuery::init failed");

    return NavBuild{std::move(nav), reused, baked};
}

Result<void> NavMesh::CheckTileData(const std::vector<unsigned char>& data) {
    if (data.empty()) return {};
    if (data.size() < sizeof(dtMeshHeader)) return Fail("shorter than a tile header");
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return Fail("too large");
    dtMeshHeader h;
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC) return Fail("not Detour tile data");
    if (h.version != DT_NAVMESH_VERSION)
        return Fail("Detour tile version " + std::to_string(h.version) + ", not " +
                    std::to_string(DT_NAVMESH_VERSION));
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int c : counts)
        if (c < 0 || c > (1 << 20)) return Fail("a count in its header is out of range");
    // Detour threads its free list of links through the last link slot, so a tile needs one.
    if (h.offMeshConCount != 0 || h.detailMeshCount != h.polyCount || h.bvNodeCount > 2 * h.polyCount ||
        h.maxLinkCount < 1)
        return Fail("its header's counts do not fit together");
    auto align4 = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    const auto n = [](int c) { return static_cast<std::size_t>(c); };
    const std::size_t expected =
        align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * n(h.vertCount)) +
        align4(sizeof(dtPoly) * n(h.polyCount)) + align4(sizeof(dtLink) * n(h.maxLinkCount)) +
        align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) +
        align4(sizeof(float) * 3 * n(h.detailVertCount)) + align4(4 * n(h.detailTriCount)) +
        align4(sizeof(dtBVNode) * n(h.bvNodeCount));
    if (data.size() != expected)
        return Fail(std::to_string(data.size()) + " bytes where its header asks for " +
                    std::to_string(expected));
    // Every number Detour measures with: a NaN or a huge coordinate makes path costs NaN, and then
    // the path search re-parents its nodes into a loop it never leaves.
    const auto sane = [](float v) { return std::isfinite(v) && std::fabs(v) <= cMaxTileCoordinate; };
    const float headerFloats[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0],
                                  h.bmin[1],        h.bmin[2],        h.bmax[0],       h.bmax[1],
                                  h.bmax[2],        h.bvQuantFactor};
    for (float v : headerFloats)
        if (!sane(v))
            return Fail("a number in its header is not finite or beyond " +
                        std::to_string(cMaxTileCoordinate));
    if (h.bmin[0] > h.bmax[0] || h.bmin[1] > h.bmax[1] || h.bmin[2] > h.bmax[2] || !(h.bvQuantFactor > 0.0f))
        return Fail("its header's bounds do not fit together");
    // Vertices lie within the tile's bounds, as baked: tiles share the plane out between them, so a
    // walk that crosses into a neighbour tile never comes back into ground it has left.
    const auto coordinatesSane = [&](const unsigned char* from, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            float v;
            std::memcpy(&v, from + sizeof(float) * i, sizeof v);
            const std::size_t axis = i % 3;
            const float slack = 1e-3f + 1e-5f * std::fabs(v);
            if (!sane(v) || v < h.bmin[axis] - slack || v > h.bmax[axis] + slack) return false;
        }
        return true;
    };
    const unsigned char* vertsAt = data.data() + align4(sizeof(dtMeshHeader));
    const unsigned char* detailVertsAt =
        vertsAt + align4(sizeof(float) * 3 * n(h.vertCount)) + align4(sizeof(dtPoly) * n(h.polyCount)) +
        align4(sizeof(dtLink) * n(h.maxLinkCount)) + align4(sizeof(dtPolyDetail) * n(h.detailMeshCount));
    if (!coordinatesSane(vertsAt, 3 * n(h.vertCount)) ||
        !coordinatesSane(detailVertsAt, 3 * n(h.detailVertCount)))
        return Fail("a vertex is not finite or lies outside the tile's bounds");
    // Indices Detour follows without checking: polygon corners and neighbours, height-detail ranges
    // and triangles, and the bounding-volume tree's polygons and jumps.
    const unsigned char* at =
        data.data() + align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * n(h.vertCount));
    const unsigned char* polys = at;
    at += align4(sizeof(dtPoly) * n(h.polyCount)) + align4(sizeof(dtLink) * n(h.maxLinkCount));
    const unsigned char* details = at;
    at += align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) +
          align4(sizeof(float) * 3 * n(h.detailVertCount));
    const unsigned char* detailTris = at;
    at += align4(4 * n(h.detailTriCount));
    const unsigned char* bvTree = at;
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly poly;
        std::memcpy(&poly, polys + sizeof(dtPoly) * n(i), sizeof poly);
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
            return Fail("a polygon has a bad corner count");
        if (poly.getType() != DT_POLYTYPE_GROUND) return Fail("a polygon is not a ground polygon");
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.verts[k] >= h.vertCount) return Fail("a polygon uses a vertex beyond the tile's");
            const unsigned short nei = poly.neis[k];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei > h.polyCount)
                return Fail("a polygon's neighbour lies beyond the tile's");
            // A border edge names the side of the tile it lies on: x+, z+, x-, z- (0, 2, 4, 6).
            if ((nei & DT_EXT_LINK) && (nei & ~(DT_EXT_LINK | 0x6)) != 0)
                return Fail("a polygon's border edge names no side of the tile");
        }
        // Detour walks a ray or a slide from polygon to polygon across shared edges: each polygon must
        // be convex and wound as the bake winds them (clockwise seen from above), and an inner
        // neighbour must share the edge and name this polygon back, or the walk can go round forever.
        struct Corner {
            double x, z;
        };
        const auto corner = [&](int k) {
            float v[3];
            std::memcpy(v, vertsAt + sizeof(float) * 3 * poly.verts[k % poly.vertCount], sizeof v);
            return Corner{v[0], v[2]};
        };
        double area = 0.0;
        for (int k = 0; k < poly.vertCount; ++k) {
            const Corner a = corner(k), b = corner(k + 1), c = corner(k + 2);
            if (a.x == b.x && a.z == b.z) return Fail("a polygon has an edge of no length");
            const double turn = (b.x - a.x) * (c.z - b.z) - (b.z - a.z) * (c.x - b.x);
            if (turn > 0.0) return Fail("a polygon is not convex, or not wound as the bake winds them");
            area += a.x * b.z - b.x * a.z;
        }
        if (!(area < 0.0)) return Fail("a polygon has no area");
        for (int k = 0; k < poly.vertCount; ++k) {
            const unsigned short nei = poly.neis[k];
            if (nei == 0 || (nei & DT_EXT_LINK)) continue;
            if (nei - 1 == i) return Fail("a polygon names itself as its neighbour");
            dtPoly other;
            std::memcpy(&other, polys + sizeof(dtPoly) * n(nei - 1), sizeof other);
            if (other.vertCount < 3 || other.vertCount > DT_VERTS_PER_POLYGON)
                return Fail("a polygon has a bad corner count");
            const unsigned short from = poly.verts[k], to = poly.verts[(k + 1) % poly.vertCount];
            bool back = false;
            for (int m = 0; m < other.vertCount && !back; ++m)
                back = other.verts[m] == to && other.verts[(m + 1) % other.vertCount] == from &&
                       other.neis[m] == i + 1;
            if (!back) return Fail("a polygon's neighbour does not share its edge back");
        }
        dtPolyDetail detail;
        std::memcpy(&detail, details + sizeof(dtPolyDetail) * n(i), sizeof detail);
        // The bases are unsigned 32-bit: summed in 64 bits, a base near 2^32 cannot wrap into range.
        if (std::uint64_t{detail.vertBase} + detail.vertCount > n(h.detailVertCount) ||
            std::uint64_t{detail.triBase} + detail.triCount > n(h.detailTriCount))
            return Fail("a polygon's height detail lies beyond the tile's");
        // Detour's search for the closest point on a polygon's rim takes the first rim edge it finds
        // among the triangles' edge marks, and reads through a null pointer when none is marked.
        bool rim = false;
        for (int t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = detailTris + 4 * (std::size_t{detail.triBase} + n(t));
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= poly.vertCount + detail.vertCount)
                    return Fail("a height-detail triangle uses a vertex beyond its polygon's");
            if (tri[3] & 0xC0) return Fail("a height-detail triangle has unknown edge marks");
            for (int k = 0; k < 3; ++k)
                rim = rim || (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY);
        }
        if (!rim) return Fail("a polygon's height detail has no edge on its rim");
    }
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode node;
        std::memcpy(&node, bvTree + sizeof(dtBVNode) * n(i), sizeof node);
        // A leaf names a polygon; any other node says how many nodes to jump over.
        if (node.i >= 0 ? node.i >= h.polyCount : -static_cast<long long>(node.i) > h.bvNodeCount - i)
            return Fail("the tile's search tree points beyond it");
    }
    return {};
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls a line tight
// through that chain to get the corners. Each early return gives a path without corners.
NavPath NavMesh::FindPath(glm::vec3 from, glm::vec3 to) const {
    NavPath path;
    const dtQueryFilter filter;
    const float* ext = Ptr(mSettings.queryHalfExtents);

    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start{0.0f}, end{0.0f};
    mQuery->findNearestPoly(Ptr(from), ext, &filter, &startRef, &start.x);
    mQuery->findNearestPoly(Ptr(to), ext, &filter, &endRef, &end.x);
    // Finding no polygon within the search box is not an error to Detour, so the references are
    // tested instead of the status. From here on the snapped points are used, not the caller's.
    if (startRef == 0 || endRef == 0) return path;

    std::array<dtPolyRef, cMaxPathPolys> polys{};
    int polyCount = 0;
    const dtStatus status = mQuery->findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(),
                                             &polyCount, cMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path;

    // Covers both ways of falling short: the search could not reach the goal's polygon, or the
    // route had more polygons than the buffer holds.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    if (partial) {
        // The search stopped at the polygon nearest the goal; walk to its point closest to the goal.
        glm::vec3 closest = end;
        // Measured from the caller's own goal, not the snapped one. If the call fails, `closest`
        // keeps the snapped end it started with.
        mQuery->closestPointOnPoly(polys[polyCount - 1], &to.x, &closest.x, nullptr);
        end = closest;
    }

    std::array<float, 3 * cMaxCorners> corners{};
    int cornerCount = 0;
    const dtStatus straight =
        mQuery->findStraightPath(&start.x, &end.x, polys.data(), polyCount, corners.data(), nullptr, nullptr,
                                 &cornerCount, cMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) return path;
    // Running out of corner slots leaves a path that stops short of its end.
    if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) partial = true;

    // The extra slot is for the repeated point that may be added below.
    path.corners.reserve(static_cast<std::size_t>(cornerCount) + 1);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    // Start and goal in the same polygon can come back as one point; keep "start first, end last".
    if (path.corners.size() == 1) path.corners.push_back(path.corners.front());
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

std::optional<glm::vec3> NavMesh::ClosestPoint(glm::vec3 point, glm::vec3 halfExtents) const {
    const dtQueryFilter filter;
    dtPolyRef ref = 0;
    glm::vec3 nearest = point;
    // `halfExtents` reaches that far to either side of the point, so 2 on Y searches from 2 m
    // below to 2 m above.
    mQuery->findNearestPoly(Ptr(point), Ptr(halfExtents), &filter, &ref, &nearest.x);
    if (ref == 0) return std::nullopt;
    return nearest;
}

std::optional<glm::vec3> NavMesh::ClosestPoint(glm::vec3 point) const {
    return ClosestPoint(point, mSettings.queryHalfExtents);
}

// Walks from the snapped start toward `to` and slides along walls it cannot cross. With no polygon
// near `from`, the input comes back unchanged, so a caller that is off the mesh stays where it is.
glm::vec3 NavMesh::MoveAlongSurface(glm::vec3 from, glm::vec3 to) const {
    const dtQueryFilter filter;
    dtPolyRef startRef = 0;
    glm::vec3 start = from;
    mQuery->findNearestPoly(Ptr(from), Ptr(mSettings.queryHalfExtents), &filter, &startRef, &start.x);
    if (startRef == 0) return from;

    std::array<dtPolyRef, cMaxVisitedPerStep> visited{};
    int visitedCount = 0;
    // If the slide fails, the snapped start is returned, so the walker is still put back on the
    // mesh.
    glm::vec3 result = start;
    if (dtStatusFailed(mQuery->moveAlongSurface(startRef, &start.x, &to.x, &filter, &result.x, visited.data(),
                                                &visitedCount, cMaxVisitedPerStep)) ||
        visitedCount == 0)
        return start;

    // The slide works in X/Z; put the result back on the surface of the polygon it ended in.
    float height = 0.0f;
    // When the height lookup fails, the Y from the slide is kept.
    if (dtStatusSucceed(
            mQuery->getPolyHeight(visited[static_cast<std::size_t>(visitedCount - 1)], &result.x, &height)))
        result.y = height;
    return result;
}

NavRaycastHit NavMesh::Raycast(glm::vec3 from, glm::vec3 to) const {
    NavRaycastHit hit;
    // Set up front as the answer for a free line. A start too far from the mesh, or a failed cast,
    // also returns this with no hit.
    hit.point = to;
    const dtQueryFilter filter;
    dtPolyRef startRef = 0;
    glm::vec3 start = from;
    mQuery->findNearestPoly(Ptr(from), Ptr(mSettings.queryHalfExtents), &filter, &startRef, &start.x);
    if (startRef == 0) return hit;

    float t = 0.0f;
    glm::vec3 normal{0.0f};
    if (dtStatusFailed(
            mQuery->raycast(startRef, &start.x, &to.x, &filter, &t, &normal.x, nullptr, nullptr, 0)))
        return hit;
    // Detour reports "no wall" as FLT_MAX.
    if (t <= 1.0f) {
        hit.hit = true;
        hit.fraction = t;
        // The fraction runs from the snapped start: from x = 0 to 10 with t = 0.25 the hit is at
        // 2.5. Y is interpolated along the same line, so it need not lie on the surface.
        hit.point = start + (to - start) * t;
        hit.normal = normal;
    }
    return hit;
}

int NavMesh::PolygonCount() const {
    const dtNavMesh& mesh = *mMesh;
    int count = 0;
    // Goes over slots, not tiles. Build rounds their number up to a power of two, so 100 tiles
    // leave 28 of 128 slots without a header, and these are skipped.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
    }
    return count;
}

}  // namespace fd
