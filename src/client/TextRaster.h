// Text to pixels: SDL2_ttf with a font that fontconfig finds on this machine.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Result.h"

typedef struct _TTF_Font TTF_Font;

namespace fd::client {

/// White text on transparent ground, rows from the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class TextRaster {
public:
    /// Finds a bold sans-serif font through fontconfig and opens SDL2_ttf. Fails saying why when there is
    /// no font or SDL2_ttf will not start.
    static Result<std::unique_ptr<TextRaster>> Open();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    /// `text` (UTF-8) at `pixels` high, wrapped at `wrapWidth` pixels (0: one line). Empty bitmap for
    /// empty text or text the font cannot render.
    TextBitmap Render(const std::string& text, int pixels, int wrapWidth);
    const std::string& FontFile() const { return mFontFile; }

private:
    TextRaster() = default;
    TTF_Font* Font(int pixels);

    std::string mFontFile;
    std::map<int, TTF_Font*> mFonts;
};

/// The file fontconfig picks for `pattern` ("sans-serif:bold"), or empty.
std::string FindFontFile(const std::string& pattern);

}  // namespace fd::client
