// Sprite colours from a small JSON file; nothing is added unless the whole file is good.
#include "engine/view/SpritePalette.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Reflection.h"

namespace fd {

// Gives sprite names their colours, from a loaded table or, failing that, computed from the name.
// LoadFile passes a file's text to LoadText, which checks it into a local map and merges that into
// the table only once every entry has passed. Colour looks in the table first, so an entry there
// overrides the computed colour. The computed one depends on the name's bytes alone and is opaque.
glm::vec4 SpritePalette::Colour(std::string_view sprite) const {
    if (sprite.empty()) return glm::vec4(1.0f);
    if (auto it = mColours.find(sprite); it != mColours.end()) return it->second;
    // FNV-1a of the name picks a hue; saturation and value stay in a calm middle band.
    std::uint32_t h = 2166136261u;
    // Without the unsigned cast, bytes above 127 would sign-extend where char is signed and give
    // another hue.
    for (char ch : sprite) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float s = 0.45f, v = 0.75f;
    // A remainder of 90 gives hue 1.5, so c is 0.3375, x 0.16875 and m 0.4125; case 1 then leads
    // to about (0.58, 0.75, 0.41).
    const float c = v * s, x = c * (1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f)), m = v - c;
    glm::vec3 rgb;
    switch (static_cast<int>(hue)) {
        case 0:
            rgb = {c, x, 0};
            break;
        case 1:
            rgb = {x, c, 0};
            break;
        case 2:
            rgb = {0, c, x};
            break;
        case 3:
            rgb = {0, x, c};
            break;
        case 4:
            rgb = {x, 0, c};
            break;
        // Only sector 5 is left, as hue stays below 6.
        default:
            rgb = {c, 0, x};
            break;
    }
    return {rgb + m, 1.0f};
}

Result<void> SpritePalette::LoadText(std::string_view text, const std::string& fileName) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return Fail(fileName + ": not valid JSON");
    if (!j.is_object()) return Fail(fileName + ": expected an object of sprite names to colours");
    std::map<std::string, glm::vec4, std::less<>> read;
    for (auto& [name, value] : j.items()) {
        const std::string where = fileName + ": sprite '" + name + "'";
        if (name.empty()) return Fail(fileName + ": a sprite name is empty");
        if (!value.is_array() || value.size() < 3 || value.size() > 4)
            return Fail(where + ": expected [r, g, b] or [r, g, b, a]");
        // Alpha stays 1 when the entry has three components.
        glm::vec4 colour(1.0f);
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number())
                return Fail(where + ": component " + std::to_string(i) + " is not a number");
            const double v = value[i].get<double>();
            if (!(v >= 0.0 && v <= 1.0))
                return Fail(where + ": component " + std::to_string(i) + " is " + ShownValue(value[i]) +
                            ", not 0..1");
            colour[static_cast<int>(i)] = static_cast<float>(v);
        }
        read[name] = colour;
    }
    // Merging replaces names already known and keeps those the file does not mention, so a later
    // load wins.
    for (auto& [name, colour] : read) mColours[name] = colour;
    return {};
}

Result<void> SpritePalette::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(file.string() + ": cannot read the sprite palette");
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

}  // namespace fd
