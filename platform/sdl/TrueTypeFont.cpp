/*
 * Opens one font and turns lines of text into images or widths; a font that failed to open gives
 * zeros and empty images instead of errors.
 */
#include "platform/sdl/TrueTypeFont.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace pb {

namespace {

// Clamped first, so that values outside 0 to 1 cannot wrap round: 0.5 becomes 128 and 1.7 becomes
// 255.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

TrueTypeFont::TrueTypeFont(const std::filesystem::path& file, int pixelSize) {
    // The library counts its starts: every font may hold it.
    library_ = TTF_Init() == 0;
    if (library_) font_ = TTF_OpenFont(file.string().c_str(), pixelSize);
}

// The font must be closed while the library still runs.
TrueTypeFont::~TrueTypeFont() {
    if (font_) TTF_CloseFont(font_);
    if (library_) TTF_Quit();
}

int TrueTypeFont::lineSkip() const { return font_ ? TTF_FontLineSkip(font_) : 0; }

int TrueTypeFont::width(const std::string& text) const {
    int w = 0, h = 0;
    if (font_) TTF_SizeUTF8(font_, text.c_str(), &w, &h);
    return w;
}

RgbaImage TrueTypeFont::render(const std::string& text, Color ink) const {
    if (!font_) return {};
    const SDL_Color c{channel(ink.r), channel(ink.g), channel(ink.b), channel(ink.a)};
    return RgbaImage(TTF_RenderUTF8_Blended(font_, text.c_str(), c));
}

}  // namespace pb
