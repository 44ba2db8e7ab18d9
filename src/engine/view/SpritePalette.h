// How a sprite looks when the game has no picture for it: a colour per sprite name.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace fd {

/// Sprites are names in the scene files; the palette gives each a colour (with alpha) that the view
/// multiplies with the widget's own colour. A name the palette does not know gets a muted colour made
/// from the name itself, so different sprites stay apart and the same sprite looks the same every run.
class SpritePalette {
public:
    void Set(std::string name, glm::vec4 colour) { mColours[std::move(name)] = colour; }
    /// White for the empty sprite (a widget with no sprite is its own colour).
    glm::vec4 Colour(std::string_view sprite) const;
    bool Knows(std::string_view sprite) const { return mColours.find(sprite) != mColours.end(); }

    /// Reads {"Sprite": [r, g, b, a], ...} (components 0..1, alpha optional) and adds it. Fails with an
    /// error naming the file and the entry, and then adds nothing.
    Result<void> LoadFile(const std::filesystem::path& file);
    Result<void> LoadText(std::string_view text, const std::string& fileName);

private:
    std::map<std::string, glm::vec4, std::less<>> mColours;
};

}  // namespace fd
