#include "platform/sdl/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/TextLabel.h"

namespace pb {

namespace {

constexpr uint64_t kSweepEvery = 30;

bool drawable(const TextCache::Text& t) { return t.texture || !t.glyphs.empty(); }

int lineAlignOf(TextAlign a) {
    const float x = alignX(a);
    return x < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : x > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(SDL_Renderer& renderer, std::string fontPath, std::string emojiFontPath)
    : renderer_(&renderer), shaper_(std::move(fontPath), std::move(emojiFontPath)), atlas_(renderer) {}

TextCache::~TextCache() {
    for (auto& [label, e] : entries_) release(e.result);
}

const TextCache::Text* TextCache::get(const TextLabel& label, int pixelSize, int wrapPixels) {
    if (label.text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    wrapPixels = label.wrap ? std::max(wrapPixels, 1) : 0;
    const uint64_t revision = label.revision();

    Entry& e = entries_[&label];
    e.lastUsed = frame_;
    const auto& life = label.object().life();
    const bool same = e.life == life && e.pixelSize == pixelSize && e.wrapPixels == wrapPixels;
    if (same && e.revision == revision) return drawable(e.result) ? &e.result : nullptr;
    // A new revision may only be a new colour, which tints rather than re-rasterises.
    const int lineAlign = lineAlignOf(label.alignment);
    if (!same || e.text != label.text || e.lineAlign != lineAlign) {
        e.life = life;
        e.text = label.text;
        e.lineAlign = lineAlign;
        e.pixelSize = pixelSize;
        e.wrapPixels = wrapPixels;
        rasterise(label, e);
    }
    e.revision = revision;
    return drawable(e.result) ? &e.result : nullptr;
}

void TextCache::release(Text& t) {
    SDL_DestroyTexture(t.texture);
    SDL_DestroyTexture(t.colour);
    t = {};  // glyph pages belong to the atlas
}

bool TextCache::layOutGlyphs(Entry& e) {
    if (e.pixelSize > kMaxGlyphPixelSize) return false;
    const std::u32string text = TextShaper::codePoints(e.text);
    if (text.size() > kMaxGlyphText || !shaper_.plain(e.text, e.pixelSize)) return false;
    TTF_Font* font = shaper_.font(e.pixelSize);
    Text t;
    t.pixelSize = e.pixelSize;
    int pen = 0, left = 0, right = 0;
    char32_t previous = 0;
    for (char32_t c : text) {
        const GlyphAtlas::Glyph* g = atlas_.glyph(font, e.pixelSize, c);
        if (!g) return false;
        if (previous) pen += TTF_GetFontKerningSizeGlyphs32(font, previous, c);
        previous = c;
        if (g->page) {
            t.glyphs.push_back({g->page, g->src, pen + g->offset, 0});
            left = std::min(left, pen + g->offset);
            right = std::max(right, pen + g->offset + g->src.w);
        }
        pen += g->advance;
        right = std::max(right, pen);
    }
    if (e.wrapPixels > 0 && right - left > e.wrapPixels) return false;
    for (GlyphQuad& q : t.glyphs) q.x -= left;
    t.width = std::max(1, right - left);
    t.height = TTF_FontHeight(font);
    e.result = std::move(t);
    return true;
}

void TextCache::rasterise(const TextLabel& label, Entry& e) {
    release(e.result);
    if (layOutGlyphs(e)) return;
    TextShaper::Layers layers = shaper_.render(e.text, e.pixelSize, e.wrapPixels, e.lineAlign);
    if (!layers.ink) return;
    auto upload = [&](SDL_Surface* s) -> SDL_Texture* {
        if (!s) return nullptr;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (!tex) {
            log::error("text of {} cannot be drawn: {}", label.object().name(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        return tex;
    };
    const int w = layers.ink->w, h = layers.ink->h;
    e.result = {{}, upload(layers.ink), upload(layers.colour), w, h, e.pixelSize};
    if (!e.result.texture) release(e.result);
    ++rasterisations_;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    std::erase_if(entries_, [&](auto& kv) {
        const Entry& e = kv.second;
        const bool gone = !e.life || !e.life->object;
        if (!gone && e.lastUsed + kKeepFrames >= frame_) return false;
        Text text = e.result;
        release(text);
        return true;
    });
}

}  // namespace pb
