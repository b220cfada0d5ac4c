// TrueTypeFont: one TrueType font file at one pixel size, for tools that measure text and write
// it into pictures (the covers). The font library is held for as long as a font lives.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Math.h"
#include "platform/sdl/RgbaImage.h"

typedef struct _TTF_Font TTF_Font;

namespace pb {

class TrueTypeFont {
public:
    // On failure ok() is false and sdlError() says why.
    TrueTypeFont(const std::filesystem::path& file, int pixelSize);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    bool ok() const { return font_ != nullptr; }
    // Pixels from one line's top to the next's.
    int lineSkip() const;
    // Pixels across one line of UTF-8 text.
    int width(const std::string& text) const;
    // One line of UTF-8 text in `ink`, antialiased over transparency; empty on failure.
    RgbaImage render(const std::string& text, Color ink) const;

private:
    bool library_ = false;
    TTF_Font* font_ = nullptr;
};

}  // namespace pb
