// Any bytes as a file of baked navmesh tiles: decoded as a scene load decodes NAME.navtiles, then, when
// the file is taken, its tiles are handed to a bake of a small yard of four tiles and the mesh made with
// them answers path, snap, slide and ray queries across it. Nothing may crash, leak, hit undefined
// behaviour or read beyond a tile.
//
// So that mutated tile data gets past the file's checksum, the checksum field is made to match before
// decoding; and the file's tiles take the yard's tile keys in order (a tile the bake finds under its key
// and at its place is used as it is), so any tile in the input reaches Detour.
//
// FD_NAV_TILES_SEEDS=DIR writes the seed corpus (the yard's own file) to DIR and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "FuzzSupport.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTileFile.h"

namespace {

// A 12 x 12 m floor with a wall and a block, at tiles of 6.4 m: four tiles that link at their seams.
fd::NavGeometry Yard() {
    fd::NavGeometry g;
    g.AddBox({-6, -1, -6}, {6, 0, 6});
    g.AddBox({1, 0, -6}, {1.5f, 2, 3});
    g.AddBox({-4, 0, 1}, {-2, 1, 3});
    return g;
}

fd::NavBuildSettings Settings() {
    fd::NavBuildSettings s;
    s.tileSize = 32;
    return s;
}

struct Baked {
    fd::NavGeometry geometry = Yard();
    fd::NavTileSet tiles;  // the yard's own, fresh from a bake
    std::vector<std::uint64_t> keys;
};

const Baked& Reference() {
    static const Baked baked = [] {
        Baked b;
        const fd::Result<fd::NavBuild> built = fd::NavMesh::Build(b.geometry, Settings(), nullptr, &b.tiles);
        fd::fuzz::Check(built.Ok(), "the yard does not bake: " + built.Error());
        for (const auto& [key, _] : b.tiles.tiles) b.keys.push_back(key);
        return b;
    }();
    return baked;
}

// The file format's header: magic (8), version (4), tile count (4), payload length (8), checksum (8).
constexpr std::size_t cHeader = 32;

std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 0x100000001b3ULL;
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const Baked& yard = Reference();
    if (const char* dir = std::getenv("FD_NAV_TILES_SEEDS")) {
        const std::vector<unsigned char> bytes = fd::NavTileFile::Encode(yard.tiles);
        std::ofstream(std::string(dir) + "/yard.navtiles", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Baked& yard = Reference();
    std::vector<unsigned char> bytes(data, data + size);
    if (bytes.size() >= cHeader) {
        const std::uint64_t sum = Checksum(bytes.data() + cHeader, bytes.size() - cHeader);
        for (int i = 0; i < 8; ++i)
            bytes[24 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(sum >> (8 * i));
    }
    fd::Result<fd::NavTileSet> read = fd::NavTileFile::Decode(bytes);
    if (!read.Ok()) {
        fd::fuzz::Check(!read.Error().empty(), "a refused file without a reason");
        return 0;
    }
    fd::NavTileSet decoded = std::move(read.Value());
    fd::NavTileSet reuse;
    std::size_t next = 0;
    for (auto& [_, tile] : decoded.tiles) {
        if (next == yard.keys.size()) break;
        reuse.tiles[yard.keys[next++]] = std::move(tile);
    }
    const fd::Result<fd::NavBuild> built = fd::NavMesh::Build(yard.geometry, Settings(), &reuse);
    if (!built.Ok()) {
        fd::fuzz::Check(!built.Error().empty(), "a failed bake without a reason");
        return 0;
    }
    const fd::NavMesh& mesh = built->mesh;
    const glm::vec3 points[] = {{-5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {5, 0, -5}, {0, 0, 0}, {-3, 1, 2}};
    for (const glm::vec3& from : points)
        for (const glm::vec3& to : points) {
            const fd::NavPath path = mesh.FindPath(from, to);
            fd::fuzz::Check(path.status == fd::NavPathStatus::NoPath || path.corners.size() >= 2,
                            "a path with fewer than two corners");
            mesh.MoveAlongSurface(from, to);
            mesh.Raycast(from, to);
        }
    for (const glm::vec3& p : points) mesh.ClosestPoint(p);
    mesh.PolygonCount();
    return 0;
}
