#include "platform/sdl/GlyphAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace pb {

namespace {
// Empty pixels around each glyph, so that scaled drawing never samples a neighbour.
constexpr int kGap = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer& renderer) : renderer_(&renderer) {}

GlyphAtlas::~GlyphAtlas() {
    for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(TTF_Font* font, int pixelSize, char32_t c) {
    if (!font) return nullptr;
    if (auto it = glyphs_.find({pixelSize, c}); it != glyphs_.end()) return &it->second;
    if (glyphs_.lower_bound({pixelSize, 0}) == glyphs_.lower_bound({pixelSize + 1, 0}))
        for (const char32_t* t = kTickingSet; *t; ++t) make(font, pixelSize, *t);
    if (auto it = glyphs_.find({pixelSize, c}); it != glyphs_.end()) return &it->second;
    return make(font, pixelSize, c);
}

const GlyphAtlas::Glyph* GlyphAtlas::make(TTF_Font* font, int pixelSize, char32_t c) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return nullptr;
    Glyph g{nullptr, {}, std::min(0, minx), advance};
    if (c == U' ') return &(glyphs_[{pixelSize, c}] = g);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    ++rasterisations_;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return nullptr;
    const int w = argb->w + kGap, h = argb->h + kGap;
    if (w > kPageSize || h > kPageSize) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    if (x_ + w > kPageSize) x_ = 0, y_ += rowHeight_, rowHeight_ = 0;
    if (pages_.empty() || y_ + h > kPageSize) {
        SDL_Texture* page =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
        if (!page) {
            SDL_FreeSurface(argb);
            return nullptr;
        }
        const std::vector<Uint32> clear(size_t(kPageSize) * kPageSize, 0);
        SDL_UpdateTexture(page, nullptr, clear.data(), kPageSize * 4);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);
        pages_.push_back(page);
        x_ = y_ = rowHeight_ = 0;
    }
    g.page = pages_.back();
    g.src = {x_, y_, argb->w, argb->h};
    SDL_UpdateTexture(g.page, &g.src, argb->pixels, argb->pitch);
    SDL_FreeSurface(argb);
    x_ += w;
    rowHeight_ = std::max(rowHeight_, h);
    return &(glyphs_[{pixelSize, c}] = g);
}

}  // namespace pb
