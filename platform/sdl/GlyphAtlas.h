// GlyphAtlas: single glyphs of the text font rasterised once per pixel size, in white, into
// shared textures, so that text that changes every second (a timer, a counter) is drawn from
// them without rasterising anything. The first digit of a pixel size brings all the digits and
// the marks numbers are written with, so a ticking number finds its glyphs from its first frame.
// New glyphs are drawn into a copy of their page in memory and reach the texture together
// (upload): sending each glyph on its own costs a tenth of a millisecond. Glyphs can be made
// before there is a renderer (a start lays out its first frame's text while the window is
// made); their pages become textures at the first upload with one.
#pragma once

#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace pb {

class GlyphAtlas {
public:
    static constexpr int kPageSize = 512;
    static constexpr const char32_t* kTickingSet = U"0123456789:/.,-+% ";

    explicit GlyphAtlas(SDL_Renderer* renderer = nullptr);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // From now on pages become textures of `renderer`.
    void useRenderer(SDL_Renderer& renderer) { renderer_ = &renderer; }

    struct Glyph {
        int page = -1;                // -1: nothing to draw (a space)
        SDL_Rect src{};               // in the page, pixels
        int offset = 0;               // from the pen to the image's left edge
        int advance = 0;
    };
    // The glyph of `c` in `font` (opened at pixelSize); nullptr when it cannot be made.
    const Glyph* glyph(TTF_Font* font, int pixelSize, char32_t c);
    // Sends the glyphs made since the last upload to their textures; before they are drawn.
    // False without a renderer, or when a page's texture cannot be made.
    bool upload();
    // The texture of a page, once uploaded; nullptr before.
    SDL_Texture* texture(int page) const;

    uint64_t rasterisations() const { return rasterisations_; }

private:
    const Glyph* make(TTF_Font* font, int pixelSize, char32_t c);

    SDL_Renderer* renderer_;
    std::map<std::pair<int, char32_t>, Glyph> glyphs_;
    struct Page {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // what the texture holds, and the glyphs not sent yet
        SDL_Rect dirty{};               // empty: nothing to send
    };
    Page* newPage();

    std::vector<Page> pages_;
    int x_ = 0, y_ = 0, rowHeight_ = 0;
    uint64_t rasterisations_ = 0;
};

}  // namespace pb
