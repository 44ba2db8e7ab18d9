// Navmesh tiles baked ahead: a bake that takes known tiles gives the very mesh a fresh bake gives,
// tiles whose inputs changed are baked again, the file refuses damage whole, and a scene's load
// takes its file when it matches and falls back to baking (with a log line) when it does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavTileFile.h"
#include "support/Recorder.h"
#include "support/TempDir.h"

namespace fd {
namespace {

// A 60 x 40 m floor over several tiles, with a wall and a keep-out box; `wallX` moves the wall.
NavGeometry Level(float wallX = 10.0f) {
    NavGeometry g;
    g.AddBox({-30, -1, -20}, {30, 0, 20});
    g.AddBox({wallX, 0, -20}, {wallX + 0.5f, 2, 12});
    g.AddBox({-20, 0, 5}, {-15, 1, 9});
    g.avoid.push_back({{-5, 0, -5}, {-2, 0.05f, -2}});
    return g;
}

NavBuildSettings SmallTiles() {
    NavBuildSettings s;
    s.tileSize = 64;  // 12.8 m: the floor takes 5 x 4 tiles
    return s;
}

/// Every query answer of two meshes, compared exactly over seeded points across the floor.
void ExpectSameAnswers(const NavMesh& a, const NavMesh& b) {
    ASSERT_EQ(a.TileCount(), b.TileCount());
    ASSERT_EQ(a.PolygonCount(), b.PolygonCount());
    std::mt19937 rng(7u);
    std::uniform_real_distribution<float> x(-29.0f, 29.0f), z(-19.0f, 19.0f);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 from{x(rng), 0.0f, z(rng)}, to{x(rng), 0.0f, z(rng)};
        const NavPath pa = a.FindPath(from, to), pb = b.FindPath(from, to);
        ASSERT_EQ(pa.status, pb.status) << "pair " << i;
        ASSERT_EQ(pa.corners, pb.corners) << "pair " << i;
        ASSERT_EQ(a.MoveAlongSurface(from, to), b.MoveAlongSurface(from, to)) << "pair " << i;
        ASSERT_EQ(a.Raycast(from, to).point, b.Raycast(from, to).point) << "pair " << i;
    }
}

TEST(NavTiles, KnownTilesGiveTheMeshAFreshBakeGives) {
    NavTileSet recorded;
    const Result<NavBuild> fresh = NavMesh::Build(Level(), SmallTiles(), nullptr, &recorded);
    ASSERT_TRUE(fresh.Ok()) << fresh.Error();
    EXPECT_EQ(fresh->tilesReused, 0);
    ASSERT_EQ(recorded.tiles.size(), static_cast<std::size_t>(fresh->tilesBaked));

    // Through the file's bytes and back, as a scene load reads them.
    Result<NavTileSet> read = NavTileFile::Decode(NavTileFile::Encode(recorded));
    ASSERT_TRUE(read.Ok()) << read.Error();
    const NavTileSet decoded = std::move(read).Value();
    ASSERT_EQ(decoded.tiles, recorded.tiles);
    const Result<NavBuild> reused = NavMesh::Build(Level(), SmallTiles(), &decoded);
    ASSERT_TRUE(reused.Ok()) << reused.Error();
    EXPECT_EQ(reused->tilesBaked, 0);
    EXPECT_EQ(reused->tilesReused, fresh->tilesBaked);
    ExpectSameAnswers(fresh->mesh, reused->mesh);
}

TEST(NavTiles, TilesWhoseInputsChangedAreBakedAgain) {
    NavTileSet known;
    ASSERT_TRUE(NavMesh::Build(Level(), SmallTiles(), nullptr, &known).Ok());
    struct Case {
        const char* name;
        NavGeometry geometry;
        NavBuildSettings settings;
        bool allBaked;
    };
    NavBuildSettings wider = SmallTiles();
    wider.agentRadius = 0.6f;
    NavGeometry spill = Level();
    spill.avoid.push_back({{20, 0, 10}, {22, 0.05f, 12}});
    const Case cases[] = {
        {"wall moved 2 m", Level(12.0f), SmallTiles(), false},
        {"another keep-out box", spill, SmallTiles(), false},
        {"other agent radius", Level(), wider, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<NavBuild> fresh = NavMesh::Build(c.geometry, c.settings);
        const Result<NavBuild> mixed = NavMesh::Build(c.geometry, c.settings, &known);
        ASSERT_TRUE(fresh.Ok() && mixed.Ok()) << fresh.Error() << mixed.Error();
        EXPECT_GT(mixed->tilesBaked, 0);
        if (c.allBaked)
            EXPECT_EQ(mixed->tilesReused, 0);
        else
            EXPECT_GT(mixed->tilesReused, 0) << "tiles the change does not reach are still taken";
        ExpectSameAnswers(fresh->mesh, mixed->mesh);
    }
}

/// The file's bytes with one fault put in.
std::vector<unsigned char> Damaged(std::vector<unsigned char> bytes, int fault) {
    switch (fault) {
        case 0:
            bytes.resize(bytes.size() / 2);
            break;  // cut short
        case 1:
            bytes[bytes.size() - 100] ^= 0x10;
            break;  // a bit flipped in a tile
        case 2:
            bytes[0] = 'X';
            break;  // not our magic
        case 3:
            bytes[8] = 9;
            break;  // another format version
        case 4:
            bytes.push_back(0);
            break;  // grown
        case 5:
            bytes.clear();
            break;  // empty
        default:
            break;
    }
    return bytes;
}

TEST(NavTiles, DamagedFileIsRefusedWholeWithTheReason) {
    NavTileSet tiles;
    ASSERT_TRUE(NavMesh::Build(Level(), SmallTiles(), nullptr, &tiles).Ok());
    const std::vector<unsigned char> good = NavTileFile::Encode(tiles);
    const char* reasons[] = {
        "cut short", "checksum does not match", "not a navmesh tile file", "format version 9",
        "grown",     "shorter than its header"};
    for (int fault = 0; fault < 6; ++fault) {
        SCOPED_TRACE(reasons[fault]);
        const Result<NavTileSet> read = NavTileFile::Decode(Damaged(good, fault));
        EXPECT_FALSE(read.Ok()) << "no tile of a damaged file is handed out";
        EXPECT_NE(read.Error().find(reasons[fault]), std::string::npos) << read.Error();
    }
}

/// The data of one tile of the level that holds walkable area.
std::vector<unsigned char> AWalkableTile() {
    NavTileSet tiles;
    if (!NavMesh::Build(Level(), SmallTiles(), nullptr, &tiles).Ok()) return {};
    for (const auto& [key, data] : tiles.tiles)
        if (!data.empty()) return data;
    return {};
}

TEST(NavTiles, TileDataThatDetourWouldMisreadIsRefused) {
    const std::vector<unsigned char> tile = AWalkableTile();
    ASSERT_FALSE(tile.empty());
    ASSERT_EQ(NavMesh::CheckTileData(tile).Error(), "");
    struct Case {
        const char* name;
        std::size_t at;
        const char* reason;
    };
    // Header fields (4 bytes each): magic, version, x, y, layer, userId, polyCount, vertCount, ...
    const Case cases[] = {
        {"magic", 0, "not Detour tile data"},
        {"version", 4, "Detour tile version"},
        {"polygon count", 24, "counts"},
        {"vertex count", 28, "bytes where its header asks for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bad = tile;
        bad[c.at] ^= 0x7;
        const std::string err = NavMesh::CheckTileData(bad).Error();
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // Even with a checksum made for it, the file does not take the tile.
        NavTileSet forged;
        forged.tiles[1] = bad;
        EXPECT_FALSE(NavTileFile::Decode(NavTileFile::Encode(forged)).Ok());
    }
}

/// A little-endian 32-bit field of tile data.
std::uint32_t Field(const std::vector<unsigned char>& data, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(data[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}
void SetField(std::vector<unsigned char>& data, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        data[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// Counts and bases near 2^32 must not wrap past the checks: a detail base of 2^32 - 1 once passed as
// -1 and sent Detour 4 GB past the tile on every move. A vertex that is not a number once sent the
// path search into a loop it never left.
TEST(NavTiles, TileNumbersThatWouldWrapOrPoisonTheSearchAreRefused) {
    const std::vector<unsigned char> tile = AWalkableTile();
    ASSERT_FALSE(tile.empty());
    // The tile's layout: a 100-byte header (polyCount at 24, vertCount at 28, maxLinkCount at 32), then
    // vertices (12 bytes each), polygons (32), links (12) and the polygons' detail records (12:
    // vertBase, triBase, vertCount, triCount).
    const std::size_t polys = Field(tile, 24), verts = Field(tile, 28), links = Field(tile, 32);
    const std::size_t detail = 100 + 12 * verts + 32 * polys + 12 * links;
    ASSERT_GT(polys, 0u);
    ASSERT_LE(detail + 12 * polys, tile.size());
    ASSERT_EQ(Field(tile, detail), 0u) << "the first polygon's detail starts at the first detail vertex";
    // A base wraps only past a count, so the vertex-base cases give the first polygon the detail
    // vertices that carry base + count to exactly 2^32 (0 once wrapped).
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        const char* reason;
        unsigned char detailVerts = 0;  ///< the first polygon's detail vertex count; 0 leaves it
    };
    const Case cases[] = {
        {"detail vertex base 2^32-1", detail, 0xFFFFFFFFu, "height detail lies beyond", 1},
        {"detail vertex base 2^32-2", detail, 0xFFFFFFFEu, "height detail lies beyond", 2},
        {"detail triangle base 2^32-1", detail + 4, 0xFFFFFFFFu, "height detail lies beyond"},
        {"no link slots", 32, 0u, "counts do not fit"},
        {"polygon count 2^32-1", 24, 0xFFFFFFFFu, "out of range"},
        {"a vertex not a number", 100 + 4, 0x7FC00000u, "a vertex is not finite"},
        {"a vertex at 1.7e38 m", 100, 0x7F000000u, "a vertex is not finite or lies outside"},
        {"a vertex 100 m off", 100, 0x42C80000u, "a vertex is not finite or lies outside the tile's bounds"},
        {"walkable height not a number", 60, 0x7FC00000u, "a number in its header is not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bad = tile;
        if (c.detailVerts) bad[detail + 8] = c.detailVerts;
        SetField(bad, c.at, c.value);
        const std::string err = NavMesh::CheckTileData(bad).Error();
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

// Rays and slides walk from polygon to polygon across shared edges; a neighbour that does not share
// the edge back, or a polygon wound the other way, once sent a ray round forever (found by the fuzzer).
TEST(NavTiles, PolygonsThatWouldSendAWalkRoundForeverAreRefused) {
    NavTileSet tiles;
    ASSERT_TRUE(NavMesh::Build(Level(), SmallTiles(), nullptr, &tiles).Ok());
    // A tile with a polygon whose edge k has an inner neighbour; polygons are 32 bytes from
    // 100 + 12 * vertCount: firstLink (4), six corners and six neighbours (2 bytes each), flags (2),
    // corner count (1), area and type (1).
    std::vector<unsigned char> tile;
    std::size_t polyAt = 0, edge = 0;
    for (const auto& [key, data] : tiles.tiles) {
        if (data.empty()) continue;
        const std::size_t polys = Field(data, 24), verts = Field(data, 28);
        for (std::size_t p = 0; p < polys && tile.empty(); ++p)
            for (std::size_t k = 0; k < data[100 + 12 * verts + 32 * p + 30] && tile.empty(); ++k) {
                const std::size_t at = 100 + 12 * verts + 32 * p;
                const unsigned nei = data[at + 16 + 2 * k] | (data[at + 17 + 2 * k] << 8);
                if (nei != 0 && !(nei & 0x8000)) tile = data, polyAt = at, edge = k;
            }
        if (!tile.empty()) break;
    }
    ASSERT_FALSE(tile.empty()) << "the level has a tile of more than one polygon";
    const unsigned self = static_cast<unsigned>((polyAt - (100 + 12 * Field(tile, 28))) / 32 + 1);
    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"the neighbour is the polygon itself",
         [&](std::vector<unsigned char>& t) {
             t[polyAt + 16 + 2 * edge] = static_cast<unsigned char>(self);
             t[polyAt + 17 + 2 * edge] = static_cast<unsigned char>(self >> 8);
         },
         "names itself"},
        {"the corners in the other order",
         [&](std::vector<unsigned char>& t) {
             const std::size_t count = t[polyAt + 30];
             for (std::size_t a = 0, b = count - 1; a < b; ++a, --b) {
                 std::swap(t[polyAt + 4 + 2 * a], t[polyAt + 4 + 2 * b]);
                 std::swap(t[polyAt + 5 + 2 * a], t[polyAt + 5 + 2 * b]);
             }
         },
         "not wound as the bake winds them"},
        {"a border edge on no side",
         [&](std::vector<unsigned char>& t) {
             t[polyAt + 16 + 2 * edge] = 0x01, t[polyAt + 17 + 2 * edge] = 0x80;
         },
         "names no side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bad = tile;
        c.damage(bad);
        const std::string err = NavMesh::CheckTileData(bad).Error();
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

// Whatever byte of a tile is damaged, the tile is refused or the mesh made with it answers queries
// without reading beyond the tile (the address sanitizer build catches any that would).
TEST(NavTiles, ATileWithAnyByteDamagedIsRefusedOrSafeToQuery) {
    NavTileSet tiles;
    ASSERT_TRUE(NavMesh::Build(Level(), SmallTiles(), nullptr, &tiles).Ok());
    std::uint64_t key = 0;
    for (const auto& [k, data] : tiles.tiles)
        if (data.size() > tiles.tiles[key].size()) key = k;
    const std::vector<unsigned char> good = tiles.tiles.at(key);
    int refused = 0, built = 0;
    for (unsigned char flip : {0x01, 0x55, 0x80, 0xFF})
        for (std::size_t at = 0; at < good.size(); ++at) {
            SCOPED_TRACE("byte " + std::to_string(at) + " ^ " + std::to_string(flip));
            NavTileSet damaged = tiles;
            damaged.tiles[key][at] ^= flip;
            if (!NavMesh::CheckTileData(damaged.tiles[key]).Ok()) {
                ++refused;
                continue;
            }
            const Result<NavBuild> mesh = NavMesh::Build(Level(), SmallTiles(), &damaged);
            if (!mesh.Ok()) {
                EXPECT_FALSE(mesh.Error().empty());
                continue;
            }
            ++built;
            for (float x = -25.0f; x <= 25.0f; x += 10.0f) {
                const NavPath path = mesh->mesh.FindPath({x, 0, -15}, {-x, 0, 15});
                EXPECT_TRUE(path.status == NavPathStatus::NoPath || path.corners.size() >= 2);
                mesh->mesh.Raycast({x, 0, 15}, {-x, 0, -15});
                mesh->mesh.MoveAlongSurface({x, 0, 0}, {x + 5, 0, 5});
            }
        }
    EXPECT_GT(refused, 0);
    EXPECT_GT(built, 0) << "damage to vertex heights and the like leaves a usable tile";
}

TEST(NavTiles, TileFileNameStaysInTheSceneFolder) {
    const std::filesystem::path dir = "/content/scenes";
    EXPECT_EQ(NavTileFile::PathFor(dir, "MainScene"), dir / "MainScene.navtiles");
    EXPECT_EQ(NavTileFile::PathFor(dir, "Level_2-b"), dir / "Level_2-b.navtiles");
    for (const char* name :
         {"", ".", "..", "../MainScene", "a/b", "/etc/passwd", "a\\b", "Main Scene", "x.y"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(NavTileFile::PathFor(dir, name).empty());
    }
    EXPECT_TRUE(NavTileFile::PathFor("", "MainScene").empty());
}

TEST(NavTiles, WritingNeverFollowsALinkPlantedAtATemporaryName) {
    test::TempDir dir{"fd_navtiles_write"};
    NavTileSet tiles;
    ASSERT_TRUE(NavMesh::Build(Level(), SmallTiles(), nullptr, &tiles).Ok());
    const std::filesystem::path file = dir.path / "Yard.navtiles";
    const std::filesystem::path victim = dir.path / "victim.txt";
    test::WriteFile(victim, "keep me");
    // The name the writer once always used.
    std::filesystem::create_symlink(victim, dir.path / "Yard.navtiles.tmp");

    ASSERT_EQ(NavTileFile::Write(file, tiles).Error(), "");
    EXPECT_EQ(test::ReadFile(victim), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path / "Yard.navtiles.tmp"));
    const Result<std::optional<NavTileSet>> read = NavTileFile::Read(file);
    ASSERT_TRUE(read.Ok() && read.Value()) << read.Error();
    EXPECT_EQ(read.Value()->tiles, tiles.tiles);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path)) ++entries;
    EXPECT_EQ(entries, 3) << "no temporary file is left behind";
}

TEST(NavTiles, AFileTooLargeIsRefusedBeforeItIsRead) {
    test::TempDir dir{"fd_navtiles_big"};
    const std::filesystem::path file = dir.path / "Big.navtiles";
    test::WriteFile(file, "");
    std::filesystem::resize_file(file, NavTileFile::cMaxFileBytes + 1);  // sparse: nothing to read
    const Result<std::optional<NavTileSet>> read = NavTileFile::Read(file);
    EXPECT_NE(read.Error().find("more than a tile file may have"), std::string::npos) << read.Error();
}

// A scene file of its own in a temporary scene folder: a floor and two walls as box colliders.
std::string SceneText(float wallX) {
    return R"({"objects": [
      {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "size": [60, 1, 40]}]},
      {"name": "Wall", "transform": {"position": [)" +
           std::to_string(wallX) + R"(, 1, -4]},
       "components": [{"type": "BoxCollider", "size": [0.5, 2, 32]}]},
      {"name": "Block", "transform": {"position": [-17, 0.5, 7]},
       "components": [{"type": "BoxCollider", "size": [5, 1, 4]}]}]})";
}

/// The world's navigation and its mesh, which these tests cannot go on without.
NavSystem& Nav(World& world) {
    NavSystem* nav = NavSystem::Of(world);
    if (!nav) throw std::runtime_error("the world has no navigation");
    return *nav;
}

struct SceneWithTiles {
    test::TempDir dir{"fd_navtiles"};
    test::WorldFixture f;
    SceneWithTiles() {
        f.world.SetSceneDir(dir.path);
        InstallEngineSystems(f.world);
        Nav(f.world).SetSettings(SmallTiles());
    }
    std::filesystem::path TileFile() const { return dir.path / "Yard.navtiles"; }
    void Load(float wallX) {
        test::WriteFile(dir.path / "Yard.scene.json", SceneText(wallX));
        f.world.GetLog().Clear();
        ASSERT_EQ(f.world.LoadSceneNow("Yard").Error(), "");
    }
    /// Bakes the loaded scene's tiles as the bake tool does and writes them beside it.
    void BakeFile() {
        NavTileSet tiles;
        ASSERT_TRUE(NavMesh::Build(NavSystem::CollectGeometry(f.world), SmallTiles(), nullptr, &tiles).Ok());
        ASSERT_EQ(NavTileFile::Write(TileFile(), tiles).Error(), "");
    }
    std::vector<std::string> NavLines() {
        std::vector<std::string> out;
        for (const LogLine& line : f.world.GetLog().Lines())
            if (line.text.rfind("navigation:", 0) == 0) out.push_back(line.text);
        return out;
    }
    const NavMesh& Mesh() {
        const NavMesh* mesh = Nav(f.world).Mesh();
        if (!mesh) throw std::runtime_error("the scene has no navmesh");
        return *mesh;
    }
};

TEST(NavTiles, SceneLoadTakesAMatchingFileAndBakesWithALineOtherwise) {
    SceneWithTiles s;
    s.Load(10.0f);
    ASSERT_NE(Nav(s.f.world).Mesh(), nullptr);
    EXPECT_EQ(Nav(s.f.world).TilesFromFile(), 0);
    EXPECT_TRUE(s.NavLines().empty()) << "no file is no fault";
    const Result<NavBuild> fresh = NavMesh::Build(NavSystem::CollectGeometry(s.f.world), SmallTiles());
    ASSERT_TRUE(fresh.Ok());
    s.BakeFile();

    s.Load(10.0f);
    EXPECT_EQ(Nav(s.f.world).TilesFromFile(), fresh->tilesBaked);
    EXPECT_TRUE(s.NavLines().empty());
    ExpectSameAnswers(fresh->mesh, s.Mesh());

    // The scene changed after the file was baked: the tiles the wall reaches are baked again.
    s.Load(14.0f);
    const Result<NavBuild> moved = NavMesh::Build(NavSystem::CollectGeometry(s.f.world), SmallTiles());
    ASSERT_TRUE(moved.Ok());
    const int fromFile = Nav(s.f.world).TilesFromFile();
    EXPECT_GT(fromFile, 0);
    EXPECT_LT(fromFile, moved->tilesBaked);
    ASSERT_EQ(s.NavLines().size(), 1u);
    EXPECT_EQ(s.NavLines()[0], "navigation: scene 'Yard': " + std::to_string(moved->tilesBaked - fromFile) +
                                   " of " + std::to_string(moved->tilesBaked) +
                                   " navmesh tiles are not in Yard.navtiles (it was baked from other "
                                   "geometry or settings), so they were baked now");
    ExpectSameAnswers(moved->mesh, s.Mesh());
}

TEST(NavTiles, SceneLoadWithADamagedFileBakesAndWarns) {
    SceneWithTiles s;
    s.Load(10.0f);
    s.BakeFile();
    const Result<NavBuild> fresh = NavMesh::Build(NavSystem::CollectGeometry(s.f.world), SmallTiles());
    ASSERT_TRUE(fresh.Ok());
    std::string bytes = test::ReadFile(s.TileFile());
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x01);
    test::WriteFile(s.TileFile(), bytes);

    s.Load(10.0f);
    EXPECT_EQ(Nav(s.f.world).TilesFromFile(), 0);
    ASSERT_EQ(s.NavLines().size(), 1u);
    EXPECT_EQ(s.NavLines()[0],
              "navigation: scene 'Yard': Yard.navtiles is damaged (its checksum does not match its content); "
              "the navmesh is baked from the scene instead");
    EXPECT_EQ(s.f.world.GetLog().Lines().back().level, LogLevel::Warning);
    ExpectSameAnswers(fresh->mesh, s.Mesh());
    EXPECT_EQ(test::ReadFile(s.TileFile()), bytes) << "the damaged file is left for a person to see";
}

}  // namespace
}  // namespace fd
