/*
 * Keeps one entry per label, holding the inputs its text was laid out from and the result to draw.
 * A request first compares revisions, then the inputs themselves, and lays the text out again only
 * if those differ. Layout tries single glyphs from the atlas and falls back to whole surfaces from
 * the shaper. Both leave their work pending, and a separate step turns it into textures once there
 * is a renderer, so layout can run before one exists. Highlight rectangles are derived from the
 * lines of the last layout, and the end of each frame ages the entries.
 */
#include "platform/sdl/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/TextLabel.h"

namespace pb {

namespace {

// A sweep walks all entries, so it is not done each frame. An entry last used in frame 10 may go
// from frame 311 on, and goes at the sweep in frame 330.
constexpr uint64_t kSweepEvery = 30;

bool drawable(const TextCache::Text& t) { return t.texture || !t.glyphs.empty(); }

int lineAlignOf(TextAlign a) {
    const float x = alignX(a);
    return x < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : x > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(SDL_Renderer& renderer, std::string fontPath, std::string emojiFontPath)
    : renderer_(&renderer), shaper_(std::move(fontPath), std::move(emojiFontPath)), atlas_(&renderer) {}

TextCache::TextCache() : renderer_(nullptr), shaper_(kDefaultFont, kEmojiFont) {}

void TextCache::useRenderer(SDL_Renderer& renderer) {
    renderer_ = &renderer;
    atlas_.useRenderer(renderer);
}

// The renderer must still exist here, because SDL destroys a renderer's textures along with it.
TextCache::~TextCache() {
    for (auto& [label, e] : entries_) release(e);
}

// Compares what shapes the pixels and leaves out the revision, so a mere colour change still
// matches. The life check keeps a new label at a reused address from getting the old one's text.
bool TextCache::holds(const Entry& e, const TextLabel& label, int pixelSize, int wrapPixels) {
    return e.life == label.object().life() && e.pixelSize == pixelSize && e.wrapPixels == wrapPixels &&
           e.text == label.text && e.lineAlign == lineAlignOf(label.alignment);
}

bool TextCache::laidOut(const TextLabel& label, int pixelSize, int wrapPixels) const {
    if (label.text.empty()) return true;
    const auto it = entries_.find(&label);
    // Size and width are adjusted just as in get(); otherwise the two could disagree about the
    // same request.
    return it != entries_.end() &&
           holds(it->second, label, std::clamp(pixelSize, 1, kMaxPixelSize), label.wrap ? std::max(wrapPixels, 1) : 0);
}

const TextCache::Text* TextCache::get(const TextLabel& label, int pixelSize, int wrapPixels) {
    if (label.text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // 0 stands for no wrapping, so a label that wraps gets at least 1.
    wrapPixels = label.wrap ? std::max(wrapPixels, 1) : 0;
    const uint64_t revision = label.revision();

    // References into an unordered_map survive rehashing, so a result stays put while other labels
    // are added, until its entry is laid out again or swept.
    Entry& e = entries_[&label];
    e.lastUsed = frame_;
    const auto& life = label.object().life();
    if (e.life == life && e.pixelSize == pixelSize && e.wrapPixels == wrapPixels && e.revision == revision)
        return finish(e, label);
    // A new revision may only be a new colour, which tints rather than re-rasterises.
    if (!holds(e, label, pixelSize, wrapPixels)) {
        e.life = life;
        e.text = label.text;
        e.lineAlign = lineAlignOf(label.alignment);
        e.pixelSize = pixelSize;
        e.wrapPixels = wrapPixels;
        const auto started = std::chrono::steady_clock::now();
        rasterise(label, e);
        if (renderer_)
            rasteriseSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    e.revision = revision;
    return finish(e, label);
}

const TextCache::Text* TextCache::finish(Entry& e, const TextLabel& label) {
    // Before there is a renderer, glyph text comes back with null pages, while text rasterised
    // whole gives nullptr.
    if (!renderer_ || (!e.pagesPending && !e.pending.ink)) return drawable(e.result) ? &e.result : nullptr;
    const auto started = std::chrono::steady_clock::now();
    if (e.pagesPending) {
        // Cleared before the upload is tried: after a failure the label stays blank until its text
        // is laid out again, and the error is not logged every frame.
        e.pagesPending = false;
        const bool sent = atlas_.upload();
        for (GlyphQuad& q : e.result.glyphs) q.page = atlas_.texture(q.atlasPage);
        if (!sent || std::any_of(e.result.glyphs.begin(), e.result.glyphs.end(), [](auto& q) { return !q.page; })) {
            log::error("text of {} cannot be drawn: {}", label.object().name(), SDL_GetError());
            e.result = {};
        }
    }
    if (e.pending.ink) {
        // Takes the surface by reference, frees it and nulls it even on failure, so that pending
        // never holds a freed pointer and the work is not repeated.
        auto upload = [&](SDL_Surface*& s) -> SDL_Texture* {
            if (!s) return nullptr;
            SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            s = nullptr;
            if (!tex) {
                log::error("text of {} cannot be drawn: {}", label.object().name(), SDL_GetError());
                return nullptr;
            }
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            return tex;
        };
        e.result.texture = upload(e.pending.ink);
        e.result.colour = upload(e.pending.colour);
        // Without the ink nothing is drawn, so the emoji layer goes too. If only the emoji layer
        // fails, the ink is still used.
        if (!e.result.texture) release(e.result);
    }
    rasteriseSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return drawable(e.result) ? &e.result : nullptr;
}

void TextCache::release(Text& t) {
    SDL_DestroyTexture(t.texture);
    SDL_DestroyTexture(t.colour);
    t = {};  // glyph pages belong to the atlas
}

void TextCache::release(Entry& e) {
    release(e.result);
    SDL_FreeSurface(e.pending.ink);
    SDL_FreeSurface(e.pending.colour);
    e.pending = {};
    e.pagesPending = false;
}

// Returns false when the text has to go through the shaper instead. It builds in a local Text, so
// a refusal halfway leaves the entry's result as it was.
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
        // Kerning belongs to a pair of characters, so it is added before the second one is placed.
        if (previous) pen += TTF_GetFontKerningSizeGlyphs32(font, previous, c);
        previous = c;
        if (g->page >= 0) {
            t.glyphs.push_back({nullptr, g->src, pen + g->offset, 0, g->page});
            // A glyph may begin left of the pen. If the first has offset -2, width 10 and advance
            // 9, left is -2 and right is 9; the shift below puts it at x = 0 and the width is 11.
            left = std::min(left, pen + g->offset);
            right = std::max(right, pen + g->offset + g->src.w);
        }
        pen += g->advance;
        right = std::max(right, pen);
    }
    // This path makes a single line, so text too wide for the wrap width is left to the shaper.
    if (e.wrapPixels > 0 && right - left > e.wrapPixels) return false;
    for (GlyphQuad& q : t.glyphs) q.x -= left;
    t.width = std::max(1, right - left);
    t.height = TTF_FontHeight(font);
    e.result = std::move(t);
    e.pagesPending = true;
    return true;
}

void TextCache::rasterise(const TextLabel& label, Entry& e) {
    release(e);
    e.lines.clear();
    e.spans.clear();
    e.spanBegin = e.spanEnd = 0;
    // A label that highlights needs its lines, so it is never drawn glyph by glyph.
    if (!label.highlights() && layOutGlyphs(e)) return;
    TTF_Font* f = label.highlights() ? shaper_.font(e.pixelSize) : nullptr;
    // The lines from layOut() already carry their breaks, so the wrap width passed is 0; wrapping
    // again could move text away from the recorded lines.
    TextShaper::Layers layers = f ? shaper_.render(layOut(f, e), e.pixelSize, 0, e.lineAlign)
                                  : shaper_.render(e.text, e.pixelSize, e.wrapPixels, e.lineAlign);
    if (!layers.ink) {
        SDL_FreeSurface(layers.colour);
        return;
    }
    const int w = layers.ink->w, h = layers.ink->h;
    const float along = e.lineAlign == TTF_WRAPPED_ALIGN_LEFT ? 0 : e.lineAlign == TTF_WRAPPED_ALIGN_RIGHT ? 1 : 0.5f;
    for (Line& line : e.lines) line.x = static_cast<int>(float(w - line.width) * along);
    e.result = {{}, nullptr, nullptr, w, h, e.pixelSize};
    // The entry now owns these surfaces, until finish() uploads them or release() frees them.
    e.pending = layers;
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
    // The <= lets a final line break yield an empty last line: "a\n" becomes the ranges 0-1 and
    // 2-2.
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
            // The first word of a line is taken even if it is too wide, or an empty line would be
            // put above it. When "one two three" breaks after "two", the lines are bytes 0-7 and
            // 8-13, and the blank between belongs to neither.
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
    // The rectangles are kept while the range stands still; a new layout resets both and forces
    // them to be measured again.
    if (e.lines.empty() || (e.spanBegin == label.highlightBegin && e.spanEnd == label.highlightEnd)) return e.spans;
    e.spanBegin = label.highlightBegin;
    e.spanEnd = label.highlightEnd;
    e.spans.clear();
    TTF_Font* f = shaper_.font(e.pixelSize);
    if (!f) return e.spans;
    const std::string_view text = e.text;
    for (const Line& line : e.lines) {
        // The range is clipped to each line: bytes 4 to 10 on a line of bytes 8 to 13 leave 8 to
        // 10.
        const size_t from = std::max(line.begin, e.spanBegin), to = std::min(line.end, e.spanEnd);
        if (from >= to) continue;
        // Both edges are measured from the start of the line, so each includes the kerning of the
        // text before it.
        const int x0 = widthOf(f, text.substr(line.begin, from - line.begin));
        const int x1 = widthOf(f, text.substr(line.begin, to - line.begin));
        e.spans.push_back({line.x + x0, line.y, x1 - x0, e.lineHeight});
    }
    return e.spans;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        const bool gone = !e.life || !e.life->object;
        if (!gone && e.lastUsed + kKeepFrames >= frame_) {
            ++it;
            continue;
        }
        release(e);
        it = entries_.erase(it);
    }
}

}  // namespace pb
