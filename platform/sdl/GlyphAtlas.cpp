/*
 * Finds glyphs by pixel size and character; a miss renders the glyph and packs it, left to right
 * in rows, into the last page's memory copy. Each page gathers the area changed since it was last
 * sent, and upload() sends that one rectangle, so look glyphs up first, then upload, then draw.
 * The font is not part of the key, so one atlas serves one font.
 */
#include "platform/sdl/GlyphAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace pb {

namespace {
// Empty pixels around each glyph, so that scaled drawing never samples a neighbour.
constexpr int kGap = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

GlyphAtlas::~GlyphAtlas() {
    for (Page& p : pages_) {
        SDL_DestroyTexture(p.texture);
        SDL_FreeSurface(p.pixels);
    }
}

// The pointer stays valid as long as the atlas: map entries don't move and none is erased.
const GlyphAtlas::Glyph* GlyphAtlas::glyph(TTF_Font* font, int pixelSize, char32_t c) {
    if (!font) return nullptr;
    if (auto it = glyphs_.find({pixelSize, c}); it != glyphs_.end()) return &it->second;
    // A number may tick: all its marks come at once, so its next values need none made.
    if (c >= U'0' && c <= U'9' && !glyphs_.contains({pixelSize, U'0'}))
        for (const char32_t* t = kTickingSet; *t; ++t) make(font, pixelSize, *t);
    if (auto it = glyphs_.find({pixelSize, c}); it != glyphs_.end()) return &it->second;
    return make(font, pixelSize, c);
}

bool GlyphAtlas::upload() {
    if (!renderer_) return false;
    bool ok = true;
    for (Page& p : pages_) {
        if (SDL_RectEmpty(&p.dirty)) continue;
        if (!p.texture) {
            p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
            if (!p.texture) {
                ok = false;
                // The dirty area is kept, so the next upload tries this page again; the other
                // pages are still sent.
                continue;
            }
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        }
        // First dirty pixel, at 4 bytes each: with x 10, y 2 and a pitch of 2048, that is 2 * 2048
        // + 40 = 4136 bytes in.
        const auto* at = static_cast<const Uint8*>(p.pixels->pixels) + p.dirty.y * p.pixels->pitch + p.dirty.x * 4;
        SDL_UpdateTexture(p.texture, &p.dirty, at, p.pixels->pitch);
        p.dirty = {};
    }
    return ok;
}

SDL_Texture* GlyphAtlas::texture(int page) const {
    return page >= 0 && size_t(page) < pages_.size() ? pages_[size_t(page)].texture : nullptr;
}

// Starts packing again at the top left. The pointer holds only until the next page is added, which
// may move the vector's contents.
GlyphAtlas::Page* GlyphAtlas::newPage() {
    Page p;
    // Cleared, and all of it sent once: scaled drawing samples the gaps around each glyph.
    p.pixels = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!p.pixels) return nullptr;
    p.dirty = {0, 0, kPageSize, kPageSize};
    pages_.push_back(p);
    x_ = y_ = rowHeight_ = 0;
    return &pages_.back();
}

const GlyphAtlas::Glyph* GlyphAtlas::make(TTF_Font* font, int pixelSize, char32_t c) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return nullptr;
    // Only ink left of the pen shifts the image: minx -2 gives offset -2, minx 3 gives 0.
    Glyph g{-1, {}, std::min(0, minx), advance};
    if (c == U' ') return &(glyphs_[{pixelSize, c}] = g);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    ++rasterisations_;
    const int w = s->w + kGap, h = s->h + kGap;
    if (w > kPageSize || h > kPageSize) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The row wraps before the page is checked, since wrapping moves y_: at x_ 500 a glyph 20 wide
    // would end at 520, past 512, so it starts the next row.
    if (x_ + w > kPageSize) x_ = 0, y_ += rowHeight_, rowHeight_ = 0;
    Page* page = pages_.empty() || y_ + h > kPageSize ? newPage() : &pages_.back();
    if (!page) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    g.page = int(pages_.size()) - 1;
    g.src = {x_, y_, s->w, s->h};
    // Copied as it is, alpha included, into the page's own format.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect to = g.src;
    SDL_BlitSurface(s, nullptr, page->pixels, &to);
    SDL_FreeSurface(s);
    const SDL_Rect made{x_, y_, w, h};
    SDL_UnionRect(&page->dirty, &made, &page->dirty);
    x_ += w;
    rowHeight_ = std::max(rowHeight_, h);
    return &(glyphs_[{pixelSize, c}] = g);
}

}  // namespace pb
