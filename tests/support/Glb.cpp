// Taking .glb containers apart for the model tests.
#include "support/Glb.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fd::test {

namespace {
// Reads four bytes, lowest first. Each is widened before its shift, because a byte promoted to int
// would overflow when 0x80 or more is shifted by 24.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("glb: truncated");
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// The inverse of U32: the lowest byte goes out first, so 0x46546C67 is written as 67 6C 54 46, the
// letters "glTF".
void Put(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
}  // namespace

std::filesystem::path ModelFixtureDir() {
    return std::filesystem::path(FD_TEST_DATA_DIR) / "models";
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Glb Glb::Parse(const std::vector<std::uint8_t>& bytes) {
    Glb g;
    // A 12-byte header comes first, then the JSON chunk's length at 12 and its type at 16, so the
    // text starts at 20.
    const std::uint32_t jsonLength = U32(bytes, 12);
    if (20 + static_cast<std::size_t>(jsonLength) > bytes.size()) throw std::runtime_error("glb: truncated");
    g.json = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
    const std::size_t bin = 20 + jsonLength;
    // With fewer than eight bytes left there is no room for another chunk header, and `bin` stays
    // empty.
    if (bin + 8 <= bytes.size()) {
        const std::uint32_t length = U32(bytes, bin);
        if (bin + 8 + length > bytes.size()) throw std::runtime_error("glb: truncated");
        // The chunk's length counts its padding, so `bin` may end in padding bytes.
        g.bin.assign(bytes.begin() + static_cast<std::ptrdiff_t>(bin + 8),
                     bytes.begin() + static_cast<std::ptrdiff_t>(bin + 8 + length));
    }
    return g;
}

std::vector<std::uint8_t> Glb::Bytes() const {
    // Padded with spaces, which JSON ignores after the value; the binary chunk takes zeros.
    std::string text = json.dump();
    while (text.size() % 4) text += ' ';
    std::vector<std::uint8_t> binary = bin;
    while (binary.size() % 4) binary.push_back(0);
    std::vector<std::uint8_t> out;
    Put(out, 0x46546C67u);
    Put(out, 2);
    // The total covers the header, both chunk headers and the padding: 10 bytes of text and 5 of
    // binary give 12 + 8 + 12 + 8 + 8 = 48.
    Put(out, static_cast<std::uint32_t>(12 + 8 + text.size() + (binary.empty() ? 0 : 8 + binary.size())));
    Put(out, static_cast<std::uint32_t>(text.size()));
    Put(out, 0x4E4F534Au);
    out.insert(out.end(), text.begin(), text.end());
    if (!binary.empty()) {
        Put(out, static_cast<std::uint32_t>(binary.size()));
        Put(out, 0x004E4942u);
        out.insert(out.end(), binary.begin(), binary.end());
    }
    return out;
}

}  // namespace fd::test
