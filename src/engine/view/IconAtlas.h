// Where each icon lies in the interface's icon picture (content/ui/icons.json, written with the
// picture by tools/icon_atlas.py). An image widget whose sprite names an icon is drawn from it.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace fd {

class IconAtlas {
public:
    /// Reads {"image": FILE, "size": [w, h], "icons": {"Name": [x, y, w, h], ...}} (pixels, inside the
    /// size). Fails with an error naming the file and the entry, and then keeps nothing.
    Result<void> LoadFile(const std::filesystem::path& file);
    Result<void> LoadText(std::string_view text, const std::string& fileName);

    /// The picture's file, next to the table.
    const std::filesystem::path& Image() const { return mImage; }
    glm::ivec2 Size() const { return mSize; }
    /// The icon's part of the picture as [u, v, width, height] (0..1); null when `sprite` is no icon.
    const glm::vec4* Find(std::string_view sprite) const;

private:
    std::filesystem::path mImage;
    glm::ivec2 mSize{0};
    std::map<std::string, glm::vec4, std::less<>> mIcons;
};

}  // namespace fd
