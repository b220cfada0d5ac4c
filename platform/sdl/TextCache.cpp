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
    e.lines.clear();
    e.spans.clear();
    e.spanBegin = e.spanEnd = 0;
    const std::string laidOut = label.highlights() ? layOut(f, e) : std::string();
    const std::string& drawn = label.highlights() ? laidOut : e.text;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, drawn.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(e.wrapPixels));
    if (!surface) {
        log::error("text of {} cannot be drawn: {}", label.object().name(), TTF_GetError());
        return;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    const float along = e.lineAlign == TTF_WRAPPED_ALIGN_LEFT ? 0 : e.lineAlign == TTF_WRAPPED_ALIGN_RIGHT ? 1 : 0.5f;
    for (Line& line : e.lines) line.x = static_cast<int>(float(w - line.width) * along);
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

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int widthOf(TTF_Font* f, std::string_view s) {
    int w = 0, h = 0;
    const std::string part(s);
    return TTF_SizeUTF8(f, part.c_str(), &w, &h) == 0 ? w : 0;
}

}  // namespace

std::string TextCache::layOut(TTF_Font* f, Entry& e) const {
    const std::string_view text = e.text;
    e.lineHeight = TTF_FontLineSkip(f);
    auto addLine = [&](size_t begin, size_t end) {
        const int y = static_cast<int>(e.lines.size()) * e.lineHeight;
        e.lines.push_back({begin, end, 0, y, widthOf(f, text.substr(begin, end - begin))});
    };
    size_t paragraph = 0;
    while (paragraph <= text.size()) {
        const size_t stop = std::min(text.find('\n', paragraph), text.size());
        size_t begin = paragraph, end = paragraph;  // the line so far
        size_t at = paragraph;
        while (at < stop) {
            size_t wordBegin = at;
            while (wordBegin < stop && isBlank(text[wordBegin])) ++wordBegin;
            if (wordBegin == stop) break;
            size_t wordEnd = wordBegin;
            while (wordEnd < stop && !isBlank(text[wordEnd])) ++wordEnd;
            const bool fits = e.wrapPixels <= 0 || end == begin ||
                              widthOf(f, text.substr(begin, wordEnd - begin)) <= e.wrapPixels;
            if (!fits) {
                addLine(begin, end);
                begin = wordBegin;
            }
            end = wordEnd;
            at = wordEnd;
        }
        addLine(begin, end);
        paragraph = stop + 1;
    }
    std::string out;
    for (const Line& line : e.lines) {
        if (!out.empty()) out += '\n';
        out.append(text.substr(line.begin, line.end - line.begin));
    }
    return out;
}

const std::vector<TextCache::Span>& TextCache::highlight(const TextLabel& label) {
    static const std::vector<Span> none;
    const auto it = entries_.find(&label);
    if (it == entries_.end() || !label.hasHighlight()) return none;
    Entry& e = it->second;
    if (e.lines.empty() || (e.spanBegin == label.highlightBegin && e.spanEnd == label.highlightEnd)) return e.spans;
    e.spanBegin = label.highlightBegin;
    e.spanEnd = label.highlightEnd;
    e.spans.clear();
    TTF_Font* f = font(e.pixelSize);
    if (!f) return e.spans;
    const std::string_view text = e.text;
    for (const Line& line : e.lines) {
        const size_t from = std::max(line.begin, e.spanBegin), to = std::min(line.end, e.spanEnd);
        if (from >= to) continue;
        const int x0 = widthOf(f, text.substr(line.begin, from - line.begin));
        const int x1 = widthOf(f, text.substr(line.begin, to - line.begin));
        e.spans.push_back({line.x + x0, line.y, x1 - x0, e.lineHeight});
    }
    return e.spans;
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
