// TextCache: the textures of text labels. A label's text is shaped and rasterised once (see
// TextShaper), in white (its colour and the widget groups' opacity tint it when drawn) with
// its emoji in colour beside it, and again only when what the glyphs look like changes: the
// text, the pixel size, the line alignment, wrapping or the width it wraps at. A steady frame
// rasterises nothing. Short text that needs no shaping (a timer, a counter, a button's word) is
// not rasterised at all: it is laid out from the glyph atlas's images, so it may change every
// frame for free. A font that cannot be opened is logged once and text is drawn as nothing.
//
// Without a renderer yet (a start lays out its first frame's text while the window is made)
// text is laid out and rasterised into memory, and becomes textures when the label is next
// asked for with one.
//
// A label that highlights is broken into lines here (at spaces, as the shaper would) so that
// each line's place and bytes are known: the highlighted range becomes pixel rectangles of the
// same texture, measured when the range moves, and drawn again in the highlight colour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/TextShaper.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pb {

class TextLabel;
struct ObjectLife;

class TextCache {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    static constexpr int kMaxPixelSize = 512;
    // Textures of labels not drawn for this many frames are freed.
    static constexpr uint64_t kKeepFrames = 300;
    // Longer or larger text is rasterised whole: it seldom changes and draws in one piece.
    static constexpr size_t kMaxGlyphText = 64;
    static constexpr int kMaxGlyphPixelSize = 160;

    explicit TextCache(SDL_Renderer& renderer, std::string fontPath = kDefaultFont,
                       std::string emojiFontPath = kEmojiFont);
    // Without a renderer until useRenderer().
    TextCache();
    void useRenderer(SDL_Renderer& renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // One glyph image of the atlas, placed in the text's pixels (from its top-left corner).
    struct GlyphQuad {
        SDL_Texture* page = nullptr;
        SDL_Rect src{};
        int x = 0, y = 0;
        int atlasPage = -1;
    };
    // Either whole textures or glyph images (texture nullptr), `width` x `height` pixels.
    struct Text {
        std::vector<GlyphQuad> glyphs;
        SDL_Texture* texture = nullptr;  // white, tinted by the label's colour
        SDL_Texture* colour = nullptr;   // emoji over the same rect, only faded; may be nullptr
        int width = 0;  // pixels
        int height = 0;
        int pixelSize = 0;
    };
    // The label's text rasterised at `pixelSize`, wrapped at `wrapPixels` when the label
    // wraps; nullptr when there is nothing to draw (empty text, no font). Without a renderer
    // the answer is not for drawing: its textures are still to be made.
    const Text* get(const TextLabel& label, int pixelSize, int wrapPixels);
    // Whether get() would answer without laying the text out again.
    bool laidOut(const TextLabel& label, int pixelSize, int wrapPixels) const;
    // Pixel rectangles of the label's texture (rows top-down) that hold its highlighted range;
    // call after get() in the same frame. Empty when nothing is highlighted.
    struct Span {
        int x = 0, y = 0, width = 0, height = 0;
    };
    const std::vector<Span>& highlight(const TextLabel& label);
    // Ends a frame: textures of labels gone or long unseen are freed.
    void endFrame();

    // Texts and glyphs rasterised since the cache was made.
    uint64_t rasterisations() const { return rasterisations_ + atlas_.rasterisations(); }
    // Time the drawing thread spent laying out and rasterising text since the start.
    double rasteriseSeconds() const { return rasteriseSeconds_; }

private:
    // One laid-out line of a highlighting label: its bytes in the label's text and its place.
    struct Line {
        size_t begin = 0, end = 0;
        int x = 0, y = 0, width = 0;
    };
    struct Entry {
        std::shared_ptr<ObjectLife> life;  // tells a label from a later one at the same address
        uint64_t revision = 0;
        std::string text;
        int lineAlign = 0;
        int pixelSize = 0;
        int wrapPixels = 0;
        Text result;
        // Rasterised before there was a renderer: the pixels of result's textures, or glyphs
        // whose atlas pages are not textures yet.
        TextShaper::Layers pending;
        bool pagesPending = false;
        uint64_t lastUsed = 0;
        std::vector<Line> lines;  // only for a label that highlights
        int lineHeight = 0;
        size_t spanBegin = 0, spanEnd = 0;
        std::vector<Span> spans;
    };

    static void release(Text& t);
    static void release(Entry& e);
    // Makes what is pending of the entry's textures (with a renderer) and gives the entry's text.
    const Text* finish(Entry& e, const TextLabel& label);
    // The entry holds the label's text laid out at this size and wrap width.
    static bool holds(const Entry& e, const TextLabel& label, int pixelSize, int wrapPixels);
    void rasterise(const TextLabel& label, Entry& e);
    bool layOutGlyphs(Entry& e);
    // Breaks e.text into e.lines and gives the text with a line break at each.
    std::string layOut(TTF_Font* f, Entry& e) const;

    SDL_Renderer* renderer_;
    TextShaper shaper_;
    GlyphAtlas atlas_;
    std::unordered_map<const TextLabel*, Entry> entries_;
    uint64_t frame_ = 1;
    uint64_t rasterisations_ = 0;
    double rasteriseSeconds_ = 0;
};

}  // namespace pb
