// The browser build reads its PNG pictures (the icon atlas) with stb_image, which it carries for the
// models' textures anyway, instead of libpng; it writes none (its screenshots are the browser's).
#include <stb_image.h>

#include "client/Png.h"

namespace fd::client {

std::string ReadPng(const std::filesystem::path& file, Image& image) {
    const std::string path = file.string();
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) return path + ": not a readable PNG: " + stbi_failure_reason();
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return {};
}

}  // namespace fd::client
