// Navmesh tiles baked ahead and kept as a content file beside a scene (NAME.navtiles), so a scene
// load takes its tiles from the file instead of baking them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Result.h"
#include "engine/nav/NavMesh.h"

namespace fd {

/// The file holds a magic and format version, a checksum of everything after the header, then each
/// tile's key, size and Detour data. Every tile is checked (NavMesh::CheckTileData) before it is
/// handed out; a file that fails any check is refused whole, never half read.
class NavTileFile {
public:
    /// A file larger than this is refused before it is read (the game's own are under 100 KB).
    static constexpr std::uint64_t cMaxFileBytes = 64u << 20;

    /// The tile file of a scene in `sceneDir`, or empty when `sceneName` is not a plain scene name
    /// (letters, digits, '_' and '-' only): a name from a flag or a scene must not reach other folders.
    static std::filesystem::path PathFor(const std::filesystem::path& sceneDir, std::string_view sceneName);

    static std::vector<unsigned char> Encode(const NavTileSet& tiles);
    /// Decodes bytes made by Encode, or fails with a text naming what is wrong (the file is refused
    /// whole: no tile of a damaged file is handed out).
    static Result<NavTileSet> Decode(const std::vector<unsigned char>& bytes);

    /// The file's tiles; none (an empty optional) when there is no file at the path, which is not a
    /// fault (scenes without baked tiles bake them); or fails naming what is wrong with a file that is
    /// there but damaged or of another format.
    static Result<std::optional<NavTileSet>> Read(const std::filesystem::path& file);
    /// Writes the file through a temporary file of a unique name (FILE.tmp-XXXXXX, created exclusively,
    /// so a symlink planted beside it is never followed), synced and renamed over FILE. A failure names
    /// the file and the step; FILE is then as it was and the temporary file is removed.
    static Result<void> Write(const std::filesystem::path& file, const NavTileSet& tiles);
};

}  // namespace fd
