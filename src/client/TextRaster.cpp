// One TTF_Font per pixel size, opened on first use and kept: labels come in a handful of sizes.
#include "client/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstring>

namespace fd::client {

// Turns UTF-8 text into plain RGBA pixels using one font file, looked up once when the raster is
// opened. That path is kept, and each render takes the font for its size from a cache, opening it
// from the path on first use, then copies the drawn pixels out of SDL's surface. The cache changes
// without a lock, so calls on one raster must not overlap.
std::string FindFontFile(const std::string& pattern) {
#ifdef __EMSCRIPTEN__
    // The browser build has no fontconfig: its one font is preloaded with the content (FD_WEB_FONT).
    (void)pattern;
    return FD_WEB_FONT;
#else
    if (!FcInit()) return {};
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return {};
    // Matching needs both substitutions first: the configuration's rules, then defaults for
    // whatever the pattern leaves unset.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied into the string before the pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
#endif
}

Result<std::unique_ptr<TextRaster>> TextRaster::Open() {
    std::string file = FindFontFile("sans-serif:bold");
    if (file.empty()) file = FindFontFile("sans-serif");
    if (file.empty()) {
        return Fail("fontconfig found no sans-serif font (install fonts-dejavu-core)");
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return Fail(std::string("SDL2_ttf did not start: ") + TTF_GetError());
    }
    std::unique_ptr<TextRaster> raster(new TextRaster());
    raster->mFontFile = file;
    // A trial open, so a bad font file fails here and not at the first label; the font stays
    // cached for size 24.
    if (!raster->Font(24)) {
        return Fail("cannot open the font " + file + ": " + TTF_GetError());
    }
    return raster;
}

TextRaster::~TextRaster() {
    // Fonts must be closed while SDL2_ttf is still running, so this comes before the quit.
    for (auto& [size, font] : mFonts) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextRaster::Font(int pixels) {
    // Clamping before the lookup lets out-of-range sizes share an entry: 600 and 1000 both use
    // 512.
    pixels = std::clamp(pixels, 4, 512);
    if (auto it = mFonts.find(pixels); it != mFonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(mFontFile.c_str(), pixels);
    // A failed open is not stored, so the next call for that size tries again.
    if (font) mFonts[pixels] = font;
    return font;
}

TextBitmap TextRaster::Render(const std::string& text, int pixels, int wrapWidth) {
    TextBitmap out;
    TTF_Font* font = text.empty() ? nullptr : Font(pixels);
    if (!font) return out;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                          static_cast<Uint32>(wrapWidth))
                                         : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surface) return out;
    // RGBA32 means bytes in the order R, G, B, A on either endianness, as the bitmap holds them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may exceed width * 4; at width 3, row 2 lands
    // at byte 24 but is read from 2 * pitch.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace fd::client
