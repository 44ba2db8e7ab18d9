// Reading and writing the file of baked navmesh tiles: a fixed header, a checksum, and the tiles.
#include "engine/nav/NavTileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fd {

namespace {

// Converts a set of baked tiles to bytes and back, and moves those bytes to and from disk. Encode
// puts a fixed header before a payload of key, size and data records; Decode checks the header
// against the payload before it walks the records. Read and Write wrap the two with file handling.
// Put and Get share one byte order, so a field's width or place has to change on both sides
// together.
constexpr char cMagic[8] = {'F', 'D', 'N', 'A', 'V', 'T', 'I', 'L'};
constexpr std::uint32_t cFormatVersion = 1;
// Magic, version, tile count, payload length, payload checksum.
constexpr std::size_t cHeaderSize = 8 + 4 + 4 + 8 + 8;
// Far above any scene's; a count or size beyond it is damage, not a scene.
constexpr std::uint64_t cMaxTiles = 1u << 20;

// Multiplying after each xor makes the result depend on the order of the bytes, not just their
// values. Overflow wraps, as unsigned arithmetic does, and an empty payload yields the starting
// value.
std::uint64_t Checksum(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 0x100000001b3ULL;
    return h;
}

// Lowest byte first on every host: 0x0102 in 4 bytes becomes 02 01 00 00. Bits above the given
// width are dropped.
void Put(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::uint64_t Get(const unsigned char* at, int bytes) {
    std::uint64_t value = 0;
    // Widened before the shift, because shifting a promoted int by 32 or more is undefined.
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return value;
}

// "Level_2" passes; "../Level" fails at its first dot.
bool PlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path NavTileFile::PathFor(const std::filesystem::path& sceneDir,
                                           std::string_view sceneName) {
    // Without a directory the name alone would resolve against the working directory.
    if (sceneDir.empty() || !PlainName(sceneName)) return {};
    return sceneDir / (std::string(sceneName) + ".navtiles");
}

std::vector<unsigned char> NavTileFile::Encode(const NavTileSet& tiles) {
    // Built first, since the header in front of it carries its length and checksum.
    std::vector<unsigned char> payload;
    for (const auto& [key, data] : tiles.tiles) {
        Put(payload, key, 8);
        Put(payload, data.size(), 4);
        payload.insert(payload.end(), data.begin(), data.end());
    }
    std::vector<unsigned char> out(std::begin(cMagic), std::end(cMagic));
    Put(out, cFormatVersion, 4);
    Put(out, tiles.tiles.size(), 4);
    Put(out, payload.size(), 8);
    Put(out, Checksum(payload.data(), payload.size()), 8);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Result<NavTileSet> NavTileFile::Decode(const std::vector<unsigned char>& bytes) {
    // Makes the fixed offsets below readable and keeps the size subtraction from wrapping.
    if (bytes.size() < cHeaderSize)
        return Fail("shorter than its header (" + std::to_string(bytes.size()) + " bytes)");
    if (!std::equal(std::begin(cMagic), std::end(cMagic), bytes.begin()))
        return Fail("not a navmesh tile file");
    const auto version = Get(&bytes[8], 4);
    if (version != cFormatVersion)
        return Fail("format version " + std::to_string(version) + ", not " + std::to_string(cFormatVersion));
    const std::uint64_t count = Get(&bytes[12], 4);
    const std::uint64_t length = Get(&bytes[16], 8);
    const std::uint64_t checksum = Get(&bytes[24], 8);
    // The checksum does not cover the header, so the count is bounded here. A wrong count under
    // the bound ends below as a tile cut short or as leftover bytes.
    if (count > cMaxTiles) return Fail("its header counts " + std::to_string(count) + " tiles");
    // A file of 100 bytes must state 68, which also keeps Checksum inside the buffer.
    if (length != bytes.size() - cHeaderSize)
        return Fail("its header gives " + std::to_string(length) + " bytes of tiles, but " +
                    std::to_string(bytes.size() - cHeaderSize) + " follow (cut short or grown)");
    const unsigned char* payload = bytes.data() + cHeaderSize;
    if (Checksum(payload, length) != checksum) return Fail("its checksum does not match its content");

    NavTileSet tiles;
    std::size_t at = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string which = "tile " + std::to_string(i);
        // `at` never passes `length`, so the subtraction cannot wrap. With 30 payload bytes and a
        // first tile of 10, `at` is 22 and the 8 left cannot hold another record's key and size.
        if (length - at < 12) return Fail(which + " is cut short");
        const std::uint64_t key = Get(payload + at, 8);
        const std::uint64_t size = Get(payload + at + 8, 4);
        at += 12;
        // Tested before the copy, so an oversized value neither allocates nor reads past the
        // payload.
        if (length - at < size) return Fail(which + " is cut short");
        std::vector<unsigned char> data(payload + at, payload + at + size);
        at += size;
        if (const Result<void> checked = NavMesh::CheckTileData(data); !checked)
            return Fail(which + ": " + checked.Error());
        if (!tiles.tiles.emplace(key, std::move(data)).second)
            return Fail(which + " repeats the key of another");
    }
    if (at != length) return Fail("bytes left over after the last tile");
    return tiles;
}

Result<std::optional<NavTileSet>> NavTileFile::Read(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::optional<NavTileSet>();
    // Tested before opening, as opening a pipe can block until a writer appears.
    if (!std::filesystem::is_regular_file(file, ec)) return Fail("not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot be opened");
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > cMaxFileBytes)
        return Fail(std::to_string(size) + " bytes, more than a tile file may have (" +
                    std::to_string(cMaxFileBytes) + ")");
    std::vector<unsigned char> bytes(ec ? 0 : static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank since its size was taken fails the read; one that grew still has a byte
    // to peek at.
    if (ec || !in || in.peek() != std::char_traits<char>::eof()) return Fail("cannot be read");
    Result<NavTileSet> decoded = Decode(bytes);
    if (!decoded) return Fail(decoded.Error());
    return std::optional<NavTileSet>(std::move(decoded).Value());
}

Result<void> NavTileFile::Write(const std::filesystem::path& file, const NavTileSet& tiles) {
    const std::vector<unsigned char> bytes = Encode(tiles);
    // A name of its own, created by this call (O_EXCL): nothing planted at a temporary name, a symlink
    // least of all, is ever written through.
    std::string temp = file.string() + ".tmp-XXXXXX";
    // Replaces the X's in place, so `temp` holds the real name from here on. It lies in the
    // target's directory because rename cannot cross file systems.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Fail(file.string() + ": cannot create a temporary file beside it: " + std::strerror(errno));
    const auto failed = [&](const std::string& step) {
        // Copied before the cleanup calls, which may overwrite errno.
        const std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return Fail(file.string() + ": " + step + " " + temp + " failed: " + why);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes, so each pass resumes at `done`.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failed("writing");
        done += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file for its owner alone; a content file is read by everyone.
    if (::fchmod(fd, 0644) != 0) return failed("setting the mode of");
    // Synced before the rename, so the final name does not come to stand for data still unwritten
    // after a crash.
    if (::fsync(fd) != 0) return failed("syncing");
    // `failed` is not used from here on: it would close the descriptor a second time, when its
    // number may already belong to another open file.
    if (::close(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return Fail(file.string() + ": closing " + temp + " failed: " + why);
    }
    // Replaces the old file in one step, so a reader opening the path gets either the old content
    // or the new.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return Fail(file.string() + ": cannot rename " + temp + " over it: " + why);
    }
    return {};
}

}  // namespace fd
