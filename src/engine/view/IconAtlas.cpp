// The icon table: names to parts of one picture; a bad table keeps nothing.
#include "engine/view/IconAtlas.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fd {

// Turns a JSON table of pixel cells into fractions of a picture that can be looked up by name.
// LoadFile reads the bytes and hands them to LoadText, which checks each entry and gathers the
// results in a local map. The members are assigned only after the last check, so a failed load
// leaves them as they were. Find answers from the stored map.
Result<void> IconAtlas::LoadText(std::string_view text, const std::string& fileName) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return Fail(fileName + ": not valid JSON");
    if (!j.is_object() || !j.contains("image") || !j["image"].is_string())
        return Fail(fileName + ": expected an object with \"image\", \"size\" and \"icons\"");
    // A missing key yields a null value here, which the array check below refuses.
    const auto& size = j.value("size", nlohmann::json());
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
        !size[1].is_number_integer() || size[0].get<int>() <= 0 || size[1].get<int>() <= 0)
        return Fail(fileName + ": \"size\" must be [width, height] in whole pixels above 0");
    const glm::ivec2 pixels(size[0].get<int>(), size[1].get<int>());
    const auto& icons = j.value("icons", nlohmann::json());
    if (!icons.is_object()) return Fail(fileName + ": \"icons\" must be an object of names to [x, y, w, h]");
    std::map<std::string, glm::vec4, std::less<>> read;
    for (auto& [name, cell] : icons.items()) {
        const std::string where = fileName + ": icon '" + name + "'";
        if (!cell.is_array() || cell.size() != 4) return Fail(where + ": expected [x, y, w, h]");
        std::array<int, 4> v{};
        for (size_t i = 0; i < 4; ++i) {
            if (!cell[i].is_number_integer()) return Fail(where + ": expected whole pixels");
            v[i] = cell[i].get<int>();
        }
        // A cell may touch the right or bottom edge: x 224 with width 32 fits a picture 256 wide.
        if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > pixels.x ||
            v[1] + v[3] > pixels.y)
            return Fail(where + ": " + cell.dump() + " is not inside the picture's " + size.dump());
        // Float divisors keep the divisions below from truncating: [64, 32, 32, 32] in a 256 x 128
        // picture becomes (0.25, 0.25, 0.125, 0.25).
        const glm::vec2 s(pixels);
        read[name] = glm::vec4(v[0] / s.x, v[1] / s.y, v[2] / s.x, v[3] / s.y);
    }
    mImage = std::filesystem::path(fileName).parent_path() / j["image"].get<std::string>();
    mSize = pixels;
    mIcons = std::move(read);
    return {};
}

Result<void> IconAtlas::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(file.string() + ": cannot read the icon table");
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

// The pointer leads into the map, so it must not be kept across a successful load, which replaces
// the contents.
const glm::vec4* IconAtlas::Find(std::string_view sprite) const {
    auto it = mIcons.find(sprite);
    return it == mIcons.end() ? nullptr : &it->second;
}

}  // namespace fd
