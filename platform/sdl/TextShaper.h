// TextShaper: turns UTF-8 text into pixels as it is read in any script. Lines are broken in
// reading order at the wrap width, then each line is split into runs of one direction, one
// script and one font, which FriBidi puts in display order and HarfBuzz (through the font
// library) shapes: right-to-left names read right to left, Arabic letters join, combining
// marks sit on their base. Emoji come from the emoji font in their own colours, scaled to the
// line; every other glyph is white, so the label's colour can tint it. Fonts are opened once
// per pixel size; a font that cannot be opened is logged once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include <string_view>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace pb {

class TextShaper {
public:
    TextShaper(std::string fontPath, std::string emojiFontPath);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // The text font at a pixel size; nullptr when it cannot be opened.
    TTF_Font* font(int pixelSize);

    // One text drawn into two layers of the same size: `ink` (white, to be tinted) and
    // `colour` (emoji as they are; nullptr when the text has none). lineAlign is one of the
    // font library's TTF_WRAPPED_ALIGN_*; wrapPixels 0 breaks lines only at '\n'.
    struct Layers {
        SDL_Surface* ink = nullptr;
        SDL_Surface* colour = nullptr;
    };
    Layers render(std::string_view utf8, int pixelSize, int wrapPixels, int lineAlign);

    // True when the text reads left to right in code-point order with one glyph per code
    // point of the text font: it may be drawn glyph by glyph.
    bool plain(std::string_view utf8, int pixelSize);
    // The code points of UTF-8 text; a byte that starts no character stands for U+FFFD.
    static std::u32string codePoints(std::string_view utf8);

private:
    TTF_Font* emojiFont();

    std::string fontPath_, emojiFontPath_;
    std::vector<char> fontData_;  // the text font's file, which its sizes are opened from
    bool library_ = false;
    bool fontFailed_ = false;
    bool emojiFailed_ = false;
    std::map<int, TTF_Font*> fonts_;
    TTF_Font* emoji_ = nullptr;
};

}  // namespace pb
