// PNG files for screenshots (and for tests that look at them).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fd::client {

/// 8-bit RGBA pixels, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4

    /// The pixel at (x, y) from the top-left corner; x and y must be inside the image.
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Writes `image` as a PNG; empty, or an error naming the file.
std::string WritePng(const std::filesystem::path& file, const Image& image);
/// Reads a PNG as RGBA; empty, or an error naming the file.
std::string ReadPng(const std::filesystem::path& file, Image& image);

}  // namespace fd::client
