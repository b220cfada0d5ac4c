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

int lineAlignOf(TextAlign a) {
    const float x = alignX(a);
    return x < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : x > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(SDL_Renderer& renderer, std::string fontPath)
    : renderer_(&renderer), fontPath_(std::move(fontPath)) {
    if (TTF_Init() != 0) {
        log::error("text cannot be drawn: the font library did not start ({})", TTF_GetError());
        fontFailed_ = true;
        initialised_ = false;
    }
}

TextCache::~TextCache() {
    for (auto& [label, e] : entries_) SDL_DestroyTexture(e.result.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (initialised_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize) {
    if (fontFailed_) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!f) {
        // One message for the whole run: every label would say the same.
        log::error("font {} cannot be opened ({}); text is not drawn. Install fonts-dejavu-core.", fontPath_,
                   TTF_GetError());
        fontFailed_ = true;
        return nullptr;
    }
    fonts_.emplace(pixelSize, f);
    return f;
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
    if (same && e.revision == revision) return e.result.texture ? &e.result : nullptr;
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
    return e.result.texture ? &e.result : nullptr;
}

void TextCache::rasterise(const TextLabel& label, Entry& e) {
    SDL_DestroyTexture(e.result.texture);
    e.result = {};
    TTF_Font* f = font(e.pixelSize);
    if (!f) return;
    TTF_SetFontWrappedAlign(f, e.lineAlign);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, e.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(e.wrapPixels));
    if (!surface) {
        log::error("text of {} cannot be drawn: {}", label.object().name(), TTF_GetError());
        return;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) {
        log::error("text of {} cannot be drawn: {}", label.object().name(), SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    e.result = {tex, w, h, e.pixelSize};
    ++rasterisations_;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    std::erase_if(entries_, [&](auto& kv) {
        const Entry& e = kv.second;
        const bool gone = !e.life || !e.life->object;
        if (!gone && e.lastUsed + kKeepFrames >= frame_) return false;
        SDL_DestroyTexture(e.result.texture);
        return true;
    });
}

}  // namespace pb
