// libpng's simplified API: one call each way, errors as text.
#include "client/Png.h"

#include <png.h>

namespace fd::client {

// Writes and reads whole RGBA images through libpng, returning an empty string on success and
// otherwise a message that starts with the path.
std::string WritePng(const std::filesystem::path& file, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return file.string() + ": no picture to write";
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    const std::string path = file.string();
    // The stride of 0 means tightly packed rows, which the size check above guarantees.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        std::string message = path + ": cannot write the PNG: " + png.message;
        png_image_free(&png);
        return message;
    }
    return {};
}

std::string ReadPng(const std::filesystem::path& file, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const std::string path = file.string();
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return path + ": not a readable PNG: " + png.message;
    // Set after the header is read, because that call fills in the file's own format; finishing
    // the read then converts to RGBA.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // Four bytes a pixel: 2 x 3 pixels take 24. If the read fails below, `image` keeps the new
    // size.
    image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        std::string message = path + ": cannot read the PNG: " + png.message;
        png_image_free(&png);
        return message;
    }
    return {};
}

}  // namespace fd::client
